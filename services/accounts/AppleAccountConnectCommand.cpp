#include "services/accounts/AppleAccountConnectCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.AppleAccountConnectCommand"); }

}  // namespace

std::shared_ptr<ServiceResponse> AppleAccountConnectCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<AppleConnectResult>();
  ReadConnectReply(text, *response, Log());
  if (response->UpdatedUserAccount && !response->NewGameAccount) Log().Error("No new game account?");
  return response;
}

}  // namespace Vevidu::Services::Accounts
