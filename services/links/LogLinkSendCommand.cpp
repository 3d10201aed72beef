/*
 * Adds the link's id and the source to the shared session body. The reply carries no link, so the
 * outcome is read by ReadReply alone and its returned object is not needed.
 */
#include "services/links/LogLinkSendCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Links {

std::string LogLinkSendCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["UniqueId"] = UniqueID;
  body["Source"] = Source;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> LogLinkSendCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<BaseLinkCommandResponse>();
  (void)ReadReply(text, *response, Engine::Logger::Get("Vevidu.Services.Links.LogLinkSendCommand"));
  return response;
}

}  // namespace Vevidu::Services::Links
