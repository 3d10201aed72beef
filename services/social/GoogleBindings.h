#pragma once

#include <cstdint>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/accounts/ILoginConnectResult.h"

namespace Vevidu::Services::Accounts {
class UserAccountManager;
}

namespace Vevidu::Services::Social {

class SocialManager;

// The outcome of a Google sign-in.
struct GoogleConnectResult : Accounts::ILoginConnectResult {
  bool Successful = false;
  bool DidCancel = false;
  std::int32_t ErrorCode = 0;
  bool DidSwitchAccounts = false;

  Game::StatsProperties GetStatsProps() const override;
  bool WasSuccessful() const override { return Successful; }
};

// Google sign-in. This build acquires no Google credential, so every sign-in
// ends at once as if the player had cancelled; it is counted all the same.
class GoogleBindings {
 public:
  Engine::Task<bool> Init(Accounts::UserAccountManager* accountManager, SocialManager* socialManager,
                          bool isSimulatorBuild);
  Engine::Task<GoogleConnectResult> Login();

 private:
  GoogleConnectResult LoginInternal() const;

  Accounts::UserAccountManager* accountManager_ = nullptr;
  SocialManager* socialManager_ = nullptr;
  bool isSimulatorBuild_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
