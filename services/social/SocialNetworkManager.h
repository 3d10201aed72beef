#pragma once

#include <memory>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/AppleBindings.h"
#include "services/social/FacebookBindings.h"
#include "services/social/GoogleBindings.h"

namespace Vevidu::Services::Accounts {
class UserAccountManager;
}

namespace Vevidu::Services::Social {

class SocialManager;

enum class SocialNetwork { Facebook = 0 };

// The sign-in SDKs of the platform and the build's Facebook configuration,
// handed in by the platform layer at start-up (tests set their own).
struct SignInSdks {
  Platform::SignIn::StandInFacebookSdk* Facebook = nullptr;
  Platform::SignIn::StandInAppleSignIn* Apple = nullptr;
  FacebookBuildSettings FacebookSettings;
};

// The holder of the sign-in bindings, one of the social sub-managers: it
// makes and starts Facebook, then Apple, then Google, and stops at the first
// that fails, leaving the later ones absent.
class SocialNetworkManager {
 public:
  static void SetSdks(SignInSdks sdks);
  static const SignInSdks& Sdks();

  Engine::Task<bool> Init(SocialManager& socialManager, Accounts::UserAccountManager* accountManager,
                          bool isSimulatorBuild);
  // Facebook: the own profile records a Facebook user or the active account holds a Facebook credential.
  bool IsConnected(SocialNetwork network) const;
  void Update() {}

  FacebookBindings* Facebook() const { return facebook_.get(); }
  AppleBindings* Apple() const { return appleBindings_.get(); }
  GoogleBindings* Google() const { return google_.get(); }

 private:
  SocialManager* socialManager_ = nullptr;
  std::unique_ptr<FacebookBindings> facebook_;
  std::unique_ptr<AppleBindings> appleBindings_;
  std::unique_ptr<GoogleBindings> google_;
  bool isSimulatorBuild_ = false;
  // Init waits on the sign-in SDKs, across a restart that frees this manager.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
