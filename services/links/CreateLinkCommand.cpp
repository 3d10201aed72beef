/*
 * Adds the address and the app-link flag to the shared session body, and reads the reply through
 * the same link check as a click, with its own logger and verb.
 */
#include "services/links/CreateLinkCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Links {

std::string CreateLinkCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["URL"] = URL;
  body["IsAppLink"] = IsAppLink;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> CreateLinkCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<CreateLinkCommandResponse>();
  ReadLinkReply(text, *response, Engine::Logger::Get("Vevidu.Services.Links.CreateLinkCommand"), "create");
  return response;
}

}  // namespace Vevidu::Services::Links
