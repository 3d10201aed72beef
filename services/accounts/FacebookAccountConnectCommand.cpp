#include "services/accounts/FacebookAccountConnectCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.FacebookAccountConnectCommand"); }

}  // namespace

void FacebookAccountConnectCommand::WriteNetworkKeys(Common::JsonValue& body) const {
  body["FacebookUserId"] = FacebookUserId;
}

std::shared_ptr<ServiceResponse> FacebookAccountConnectCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<FacebookConnectUserAccountResult>();
  ReadConnectReply(text, *response, Log());
  return response;
}

}  // namespace Vevidu::Services::Accounts
