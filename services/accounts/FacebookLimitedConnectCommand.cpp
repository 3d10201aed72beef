#include "services/accounts/FacebookLimitedConnectCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.FacebookLimitedConnectCommand"); }

}  // namespace

void FacebookLimitedConnectCommand::WriteNetworkKeys(Common::JsonValue& body) const {
  body["FacebookUserId"] = FacebookUserId;
}

std::shared_ptr<ServiceResponse> FacebookLimitedConnectCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<FacebookLimitedUserAccountResult>();
  ReadConnectReply(text, *response, Log());
  return response;
}

}  // namespace Vevidu::Services::Accounts
