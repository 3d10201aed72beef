/*
 * Adds the link's id to the shared session body and reads the reply as a link, so a success
 * without a readable link ends as a failed response.
 */
#include "services/links/ClickLinkCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Links {

std::string ClickLinkCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["UniqueId"] = UniqueID;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ClickLinkCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<ClickLinkCommandResponse>();
  ReadLinkReply(text, *response, Engine::Logger::Get("Vevidu.Services.Links.ClickLinkCommand"), "click");
  return response;
}

}  // namespace Vevidu::Services::Links
