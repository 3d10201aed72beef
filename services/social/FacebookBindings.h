#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "platform/signin/StandInFacebookSdk.h"
#include "services/accounts/ILoginConnectResult.h"
#include "services/social/PlayerProfile.h"

namespace Vevidu::Services::Accounts {
class UserAccountManager;
}

namespace Vevidu::Services::Social {

class SocialManager;

// The outcome of a social connect to Facebook.
struct FacebookConnectResult {
  bool PlayerApproved = false;
  bool RequiresConfirm = false;
  bool Successful = false;
  std::shared_ptr<PlayerProfile> ExistingUser;
  // Finalizing makes it the player's own profile.
  std::shared_ptr<PlayerProfile> NewProfile;
  std::map<std::int64_t, std::shared_ptr<PlayerProfile>> NewFriends;
  std::optional<FacebookUser> Me;
};

// The outcome of a Facebook sign-in.
struct FacebookLoginResult : Accounts::ILoginConnectResult {
  bool Successful = false;
  bool PlayerApproved = false;
  // The identity service's code when its connect failed, else 0.
  std::int32_t ErrorCode = 0;
  bool DidSwitchAccounts = false;
  std::optional<FacebookConnectResult> ConnectResult;

  Game::StatsProperties GetStatsProps() const override;
  bool WasSuccessful() const override { return Successful; }
};

// The build's Facebook configuration; values come from the build settings.
struct FacebookBuildSettings {
  // 16 decimal digits.
  std::string FacebookAppId;
  // 32 hexadecimal digits.
  std::string FacebookClientToken;
  // The fixed word of the limited login's nonce, joined with the game's app id.
  std::string NonceWord;
  std::int64_t AppId = 0;
};

// Facebook sign-in: the SDK's classic and limited login, whose tokens are kept
// for the binding's life; the identity connect, which may move the device to
// another user account; the social connect of the profile with its takeover
// of the new profile, the Facebook user and the friends; and the invite
// dialog. Main thread only; one request of each kind at a time.
class FacebookBindings {
 public:
  FacebookBindings(Platform::SignIn::StandInFacebookSdk& sdk, FacebookBuildSettings settings);

  // True when the SDK is ready.
  Engine::Task<bool> Init(Accounts::UserAccountManager* accountManager, SocialManager* socialManager,
                          bool isSimulatorBuild);
  Engine::Task<FacebookLoginResult> Login(std::vector<std::string> permissions);
  Engine::Task<FacebookLoginResult> LoginLimited(std::vector<std::string> permissions);
  Engine::Task<FacebookConnectResult> Connect(std::vector<std::string> permissions, bool isConfirmed);
  Engine::Task<FacebookConnectResult> LimitedConnect(Platform::SignIn::FacebookProfile profile, std::string token);
  // The player's own profile records a Facebook user.
  bool IsConnected() const;
  // The active user account holds a Facebook credential.
  bool IsLoggedIn() const;
  // True for every outcome of the dialog, sent or dismissed.
  Engine::Task<bool> PromptInvite(std::string message);

 private:
  Engine::Task<FacebookLoginResult> LoginInternal(std::vector<std::string> permissions);
  Engine::Task<FacebookLoginResult> LoginLimitedInternal(std::vector<std::string> permissions);
  Engine::Task<bool> LogInAndGetToken(std::vector<std::string> permissions);
  Engine::Task<bool> LogInAndGetTokenLimited(std::vector<std::string> permissions);
  void InitCallback();
  void FinalizeConnect(const FacebookConnectResult& result) const;

  Platform::SignIn::StandInFacebookSdk& sdk_;
  FacebookBuildSettings settings_;
  Accounts::UserAccountManager* accountManager_ = nullptr;
  SocialManager* socialManager_ = nullptr;
  bool isSimulatorBuild_ = false;
  std::shared_ptr<Engine::Promise<bool>> completionPromise_;
  std::shared_ptr<Engine::Promise<std::optional<Platform::SignIn::FacebookAccessToken>>> connectPromise_;
  std::shared_ptr<Engine::Promise<std::optional<std::string>>> limitedConnectPromise_;
  std::optional<Platform::SignIn::FacebookAccessToken> currentAccessToken_;
  std::optional<std::string> currentAuthToken_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
