#include "services/accounts/GoogleAccountConnectCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.GoogleAccountConnectCommand"); }

}  // namespace

void GoogleAccountConnectCommand::WriteNetworkKeys(Common::JsonValue& body) const { body["AuthCode"] = AuthCode; }

std::shared_ptr<ServiceResponse> GoogleAccountConnectCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<GoogleConnectResult>();
  ReadConnectReply(text, *response, Log());
  return response;
}

}  // namespace Vevidu::Services::Accounts
