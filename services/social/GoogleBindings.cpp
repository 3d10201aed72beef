/*
 * Runs the sign-in flow: Login takes an outcome from LoginInternal, reports it to the account
 * manager's login log and returns it. Successful stays false on both paths. Init stores the
 * managers and should run before Login, which checks for the account manager.
 */
#include "services/social/GoogleBindings.h"

#include "engine/core/Logger.h"
#include "services/accounts/UserAccountManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.GoogleBindings"); }

}  // namespace

Game::StatsProperties GoogleConnectResult::GetStatsProps() const {
  // The two flags are sent as the integers 1 and 0.
  return {{Game::StatsProp::auth_provider, std::string("google")},
          {Game::StatsProp::error, static_cast<std::int32_t>(ErrorCode)},
          {Game::StatsProp::cancelled, DidCancel ? 1 : 0},
          {Game::StatsProp::switched_accounts, DidSwitchAccounts ? 1 : 0}};
}

Engine::Task<bool> GoogleBindings::Init(Accounts::UserAccountManager* accountManager, SocialManager* socialManager,
                                        bool isSimulatorBuild) {
  accountManager_ = accountManager;
  socialManager_ = socialManager;
  isSimulatorBuild_ = isSimulatorBuild;
  co_return true;
}

Engine::Task<GoogleConnectResult> GoogleBindings::Login() {
  const GoogleConnectResult result = LoginInternal();
  Accounts::UserAccountManager::LogLoginCompleted(result);
  co_return result;
}

GoogleConnectResult GoogleBindings::LoginInternal() const {
  GoogleConnectResult result;
  if (accountManager_ == nullptr) {
    Log().Error("Login requested, but no account manager was provided");
    // Returned with its defaults: neither successful nor cancelled, error code 0. Login still logs
    // it.
    return result;
  }
  Log().Error("Failed to find user");
  result.DidCancel = true;
  return result;
}

}  // namespace Vevidu::Services::Social
