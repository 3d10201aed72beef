/*
 * Wraps a callback-driven Facebook SDK in coroutines: initialisation or a login puts a promise in
 * a member, the SDK's callback takes it out and fulfils it, and the coroutine goes on with the
 * answer. A login runs in stages, and each can end it: the dialog for a token, the identity
 * connect of that token and, if the device stayed on its account, the social connect of the
 * profile. The classic and the limited login take the same path with separate tokens and promises.
 * Init has to come first, since it supplies the managers the later stages go through.
 */
#include "services/social/FacebookBindings.h"

#include <string>
#include <utility>

#include "engine/core/Logger.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/FacebookConnectCommand.h"
#include "services/social/FacebookLimitedSocialConnectCommand.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.FacebookBindings"); }

// Called only for a reply that was posted successfully and has the expected type, which is why it
// can set Successful itself.
void CopyReply(const SocialConnectResponse& reply, FacebookConnectResult& result) {
  result.NewProfile = reply.NewProfile;
  result.RequiresConfirm = reply.RequiresConfirm;
  result.Me = reply.FBMe;
  result.ExistingUser = reply.ExistingProfile;
  result.NewFriends = reply.NewFriends;
  result.Successful = true;
}

}  // namespace

// cancelled is the inverse of PlayerApproved, apart from the error: a dismissed dialog gives error
// 0 and cancelled 1, while an identity connect refused with 1106 gives error 1106 and cancelled 0.
Game::StatsProperties FacebookLoginResult::GetStatsProps() const {
  return {{Game::StatsProp::auth_provider, std::string("facebook")},
          {Game::StatsProp::error, static_cast<std::int32_t>(ErrorCode)},
          {Game::StatsProp::cancelled, PlayerApproved ? 0 : 1},
          {Game::StatsProp::switched_accounts, DidSwitchAccounts ? 1 : 0}};
}

FacebookBindings::FacebookBindings(Platform::SignIn::StandInFacebookSdk& sdk, FacebookBuildSettings settings)
    : sdk_(sdk), settings_(std::move(settings)) {}

Engine::Task<bool> FacebookBindings::Init(Accounts::UserAccountManager* accountManager, SocialManager* socialManager,
                                          bool isSimulatorBuild) {
  // The managers are stored before the early return below, so a repeated Init can replace them
  // even though the SDK is already up.
  accountManager_ = accountManager;
  isSimulatorBuild_ = isSimulatorBuild;
  socialManager_ = socialManager;
  if (sdk_.IsInitialized()) {
    sdk_.ActivateApp();
    co_return true;
  }
  completionPromise_ = std::make_shared<Engine::Promise<bool>>();
  // The task is taken before the SDK is called, because InitCallback empties the member and the
  // promise could no longer be reached through it.
  auto ready = completionPromise_->GetTask();
  sdk_.Init(
      settings_.FacebookAppId, settings_.FacebookClientToken, [](bool /*isGameShown*/) {}, [this] { InitCallback(); });
  co_return co_await ready;
}

void FacebookBindings::InitCallback() {
  bool ready = sdk_.IsInitialized();
  if (ready) {
    sdk_.ActivateApp();
  } else {
    Log().Error("Failed to Initialize the Facebook SDK");
  }
  // Taking the promise out of the member means a second callback finds null and does nothing.
  if (const auto promise = std::exchange(completionPromise_, nullptr)) promise->SetResult(ready);
}

Engine::Task<bool> FacebookBindings::LogInAndGetToken(std::vector<std::string> permissions) {
  // A token from an earlier dialog is reused, so Connect after a login shows no second dialog.
  if (currentAccessToken_) co_return true;
  connectPromise_ = std::make_shared<Engine::Promise<std::optional<Platform::SignIn::FacebookAccessToken>>>();
  auto answered = connectPromise_->GetTask();
  sdk_.LogInWithReadPermissions(permissions, [this](const Platform::SignIn::FacebookLoginResult& /*result*/) {
    const auto promise = std::exchange(connectPromise_, nullptr);
    if (!promise) return;
    // The SDK's own state decides, not the callback's result; a dismissed dialog becomes an empty
    // token and then false.
    promise->SetResult(sdk_.IsLoggedIn() ? sdk_.CurrentAccessToken() : std::nullopt);
  });
  auto token = co_await answered;
  if (!token) co_return false;
  // The token is stored only when there is one, so after a refusal the next call asks the player
  // again.
  currentAccessToken_ = std::move(token);
  co_return true;
}

Engine::Task<bool> FacebookBindings::LogInAndGetTokenLimited(std::vector<std::string> permissions) {
  if (currentAuthToken_) co_return true;
  limitedConnectPromise_ = std::make_shared<Engine::Promise<std::optional<std::string>>>();
  auto answered = limitedConnectPromise_->GetTask();
  // The app id follows the word directly: "pellmora" and 7001 give "pellmora7001".
  const std::string nonce = settings_.NonceWord + std::to_string(settings_.AppId);
  sdk_.LogInWithLimitedTracking(permissions, nonce, [this](const Platform::SignIn::FacebookLoginResult& result) {
    const auto promise = std::exchange(limitedConnectPromise_, nullptr);
    if (!promise) return;
    std::optional<std::string> token;
    // The limited login has its own kind of token, taken from the callback's result; if it is
    // absent, the login counts as not approved.
    if (sdk_.IsLoggedIn() && result.AuthenticationToken) token = result.AuthenticationToken->TokenString;
    promise->SetResult(std::move(token));
  });
  auto token = co_await answered;
  if (!token) co_return false;
  currentAuthToken_ = std::move(token);
  co_return true;
}

// Wrapping LoginInternal gives one place to log the outcome, so whichever early return it takes,
// the login is logged once.
Engine::Task<FacebookLoginResult> FacebookBindings::Login(std::vector<std::string> permissions) {
  FacebookLoginResult result = co_await LoginInternal(std::move(permissions));
  Accounts::UserAccountManager::LogLoginCompleted(result);
  co_return result;
}

Engine::Task<FacebookLoginResult> FacebookBindings::LoginLimited(std::vector<std::string> permissions) {
  FacebookLoginResult result = co_await LoginLimitedInternal(std::move(permissions));
  Accounts::UserAccountManager::LogLoginCompleted(result);
  co_return result;
}

Engine::Task<FacebookLoginResult> FacebookBindings::LoginInternal(std::vector<std::string> permissions) {
  FacebookLoginResult result;
  if (accountManager_ == nullptr) {
    Log().Error("Login requested, but no account manager was provided");
    co_return result;
  }
  // The permissions are passed as a copy because Connect needs them again below.
  result.PlayerApproved = co_await LogInAndGetToken(permissions);
  if (!result.PlayerApproved) co_return result;
  const auto identity = co_await accountManager_->LoginWithFacebook(currentAccessToken_->TokenString,
                                                                    std::stoll(currentAccessToken_->UserId));
  if (!identity.Successful) {
    // PlayerApproved stays true here, which tells a refusal by the service from a dismissed
    // dialog.
    result.ErrorCode = identity.ErrorCode;
    co_return result;
  }
  // Set before the social connect, so a login succeeds even if that connect fails; ConnectResult
  // carries its own outcome.
  result.Successful = true;
  if (identity.DidSwitchAccounts) {
    // The game restarts on the other account; its own profile is connected there.
    result.DidSwitchAccounts = true;
    co_return result;
  }
  // Connect finds the token just kept and goes straight to its command, marked as confirmed.
  result.ConnectResult = co_await Connect(std::move(permissions), true);
  co_return result;
}

Engine::Task<FacebookLoginResult> FacebookBindings::LoginLimitedInternal(std::vector<std::string> permissions) {
  FacebookLoginResult result;
  if (accountManager_ == nullptr) {
    Log().Error("Login requested, but no account manager was provided");
    co_return result;
  }
  result.PlayerApproved = co_await LogInAndGetTokenLimited(std::move(permissions));
  if (!result.PlayerApproved) co_return result;
  // The limited token is kept as plain text without a user id, so the id comes from the SDK's
  // profile. Without a profile the login ends approved but unsuccessful, with error 0.
  const auto profile = sdk_.CurrentProfile();
  if (!profile) co_return result;
  const auto identity =
      co_await accountManager_->LoginWithFacebookLimited(*currentAuthToken_, std::stoll(profile->UserID));
  if (!identity.Successful) {
    result.ErrorCode = identity.ErrorCode;
    co_return result;
  }
  result.Successful = true;
  // As in the classic login, a switch ends the flow before this profile could be connected to the
  // wrong account.
  if (identity.DidSwitchAccounts) {
    result.DidSwitchAccounts = true;
    co_return result;
  }
  result.ConnectResult = co_await LimitedConnect(*profile, *currentAuthToken_);
  co_return result;
}

// Can be called without a login before it: it opens the dialog itself when no token is kept, and
// it does not touch the user account.
Engine::Task<FacebookConnectResult> FacebookBindings::Connect(std::vector<std::string> permissions, bool isConfirmed) {
  FacebookConnectResult result;
  result.PlayerApproved = co_await LogInAndGetToken(std::move(permissions));
  if (!result.PlayerApproved || socialManager_ == nullptr) co_return result;
  FacebookConnectCommand command;
  command.Token = currentAccessToken_->TokenString;
  command.FacebookUserId = std::stoll(currentAccessToken_->UserId);
  command.Confirmed = isConfirmed;
  command.IsSimulator = isSimulatorBuild_;
  const SocialCommandResult posted = co_await socialManager_->PostCommand(command);
  if (!posted.Successful) co_return result;
  // A reply of another type leaves the result approved but not successful.
  if (const auto reply = posted.ResponseAs<SocialConnectResponse>()) {
    CopyReply(*reply, result);
    // A reply that asks for confirmation is successful, yet nothing is taken over; the caller sees
    // RequiresConfirm and can connect again with isConfirmed set.
    if (!result.RequiresConfirm) FinalizeConnect(result);
  }
  co_return result;
}

Engine::Task<FacebookConnectResult> FacebookBindings::LimitedConnect(Platform::SignIn::FacebookProfile profile,
                                                                     std::string token) {
  FacebookConnectResult result;
  // The caller brings a token, so approval is taken as given and no dialog is shown.
  result.PlayerApproved = true;
  if (socialManager_ == nullptr) co_return result;
  FacebookLimitedSocialConnectCommand command;
  command.Token = std::move(token);
  command.FacebookUserId = std::stoll(profile.UserID);
  command.FullName = profile.Name;
  command.LastName = profile.LastName;
  command.FirstName = profile.FirstName;
  command.ImageUrl = profile.ImageURL;
  command.Email = profile.Email;
  const SocialCommandResult posted = co_await socialManager_->PostCommand(command);
  if (!posted.Successful) {
    Log().Error("Failed to FB connect " + std::to_string(posted.ErrorCode));
    co_return result;
  }
  if (const auto reply = posted.ResponseAs<SocialConnectResponse>()) {
    CopyReply(*reply, result);
    FinalizeConnect(result);
  }
  co_return result;
}

// Needs a non-null socialManager_, which both callers have checked. Profile and friends change in
// this client's managers only; nothing is posted here.
void FacebookBindings::FinalizeConnect(const FacebookConnectResult& result) const {
  ProfileManager* profiles = socialManager_->Profiles();
  if (profiles == nullptr) return;
  if (result.NewProfile) profiles->UpdateMyProfile(result.NewProfile);
  // Read after UpdateMyProfile, so that the Facebook user is recorded on the new profile and not
  // on the one it replaces.
  const auto& me = profiles->MeRecord();
  if (me) {
    if (!me->SNSettings) me->SNSettings = SocialNetworkSettings{};
    // An empty Me clears the record, so a connect whose reply has no Facebook user leaves
    // IsConnected false.
    me->SNSettings->Facebook = result.Me;
  }
  if (FriendManager* friends = socialManager_->Friends()) {
    for (const auto& [id, profile] : result.NewFriends) friends->AddFriendLocal(profile);
  }
}

// Asks the profile, while IsLoggedIn asks the user account; after an identity connect whose social
// connect failed, the two can differ.
bool FacebookBindings::IsConnected() const {
  if (socialManager_ == nullptr || socialManager_->Profiles() == nullptr) return false;
  const auto& me = socialManager_->Profiles()->MeRecord();
  return me && me->SNSettings && me->SNSettings->Facebook.has_value();
}

bool FacebookBindings::IsLoggedIn() const {
  // Neither the SDK's login nor a kept token counts here, only the active account's credentials.
  if (accountManager_ == nullptr || !accountManager_->ActiveAccount()) return false;
  return accountManager_->ActiveAccount()->GetFirstCredential(
             Accounts::UserAccountCredentialType::FacebookCredentials) != nullptr;
}

Engine::Task<bool> FacebookBindings::PromptInvite(std::string message) {
  Log().Error("PROMPT INVITE");
  auto answered = std::make_shared<Engine::Promise<bool>>();
  auto task = answered->GetTask();
  // The callback owns a share of the promise and does not use this object, so no member is needed
  // to keep the promise alive.
  sdk_.AppRequest(message, [answered](const std::string& raw) {
    Log().Error("GOT RESULT " + raw);
    Log().Error(raw);
    answered->SetResult(true);
  });
  co_await task;
  Log().Error("TASK RESOLVED");
  co_return true;
}

}  // namespace Vevidu::Services::Social
