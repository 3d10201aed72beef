#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/accounts/UserAccount.h"

namespace Platform::SignIn {
class StandInAppleSignIn;
}

namespace Vevidu::Services::Accounts {
class UserAccountManager;
}

namespace Vevidu::Services::Social {

class SocialManager;

// The outcome of a Sign in with Apple.
struct AppleConnectResult {
  bool Successful = false;
  // Given name, one space, family name; empty when the credential carries no name.
  std::string FullName;
  // The authorization code as UTF-8 text.
  std::string Token;
  // 1000 unspecified, 1001 canceled, 1002 invalid response, 1003 not handled, 1004 failed.
  std::int32_t AppleErrorCode = 0;
  bool DidCancel = false;
  std::optional<Accounts::UserAccount> NewUserAccount;
  bool IsNewAccount = false;
  // The identity service's code when the connect failed.
  std::int32_t ErrorCode = 0;
  bool DidSwitchAccounts = false;
};

// Sign in with Apple: the platform's dialog, then the identity connect of its
// authorization code, which may move the device to another user account. The
// SDK manager exists only where the platform supports Sign in with Apple.
class AppleBindings {
 public:
  explicit AppleBindings(Platform::SignIn::StandInAppleSignIn& sdk) : sdk_(sdk) {}

  // Always true.
  Engine::Task<bool> Init(Accounts::UserAccountManager* accountManager, SocialManager* socialManager,
                          bool isSimulatorBuild);
  Engine::Task<AppleConnectResult> Login();

  bool HasAuthManager() const { return appleAuthManager_ != nullptr; }

 private:
  // The dialog's answer; completes on the main thread.
  Engine::Task<AppleConnectResult> LogInWithAppleId();

  Platform::SignIn::StandInAppleSignIn& sdk_;
  Platform::SignIn::StandInAppleSignIn* appleAuthManager_ = nullptr;
  Accounts::UserAccountManager* accountManager_ = nullptr;
  SocialManager* socialManager_ = nullptr;
  bool isSimulatorBuild_ = false;
  std::shared_ptr<Engine::Promise<AppleConnectResult>> connectPromise_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
