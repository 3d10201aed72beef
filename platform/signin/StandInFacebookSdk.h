#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "platform/signin/LocalSignInUsers.h"
#include "platform/signin/SignInTokenSigner.h"

namespace Platform::SignIn {

struct FacebookAccessToken {
  std::string TokenString;
  std::string UserId;  // decimal
};

struct FacebookAuthenticationToken {
  std::string TokenString;
  std::string Nonce;
};

// The SDK's profile of the player after a limited login.
struct FacebookProfile {
  std::string UserID;
  std::string Name;
  std::string FirstName;
  std::string LastName;
  std::string ImageURL;
  std::string Email;
};

struct FacebookLoginResult {
  bool Cancelled = false;
  std::optional<FacebookAccessToken> AccessToken;
  std::optional<FacebookAuthenticationToken> AuthenticationToken;
};

struct StandInFacebookSettings {
  // Signs the tokens; from the local settings, never from source.
  std::string signingKey;
  LocalSignInUsers users;
  // The local Facebook user a login answers with unless a test says otherwise;
  // empty: the player cancels.
  std::string loginUserId;
  // Whether the initialisation succeeds.
  bool initSucceeds = true;
  std::int64_t tokenLifetimeSeconds = 3600;
};

// The Facebook SDK, standing in on a desktop: its initialisation, classic and
// limited login answered by the settings or by the next scripted answer with
// a local Facebook user or a cancellation, the current access token and
// profile, and the app-request dialog, which answers at once as if sent.
// Initialisation and login answer later on the main thread through the
// engine's dispatcher, never inside the call that asked. Every call the game
// makes is written to Calls(). Main thread only.
class StandInFacebookSdk {
 public:
  using LoginCallback = std::function<void(const FacebookLoginResult&)>;

  // Faults (std::invalid_argument) on an empty signing key.
  explicit StandInFacebookSdk(StandInFacebookSettings settings);
  ~StandInFacebookSdk();
  StandInFacebookSdk(const StandInFacebookSdk&) = delete;
  StandInFacebookSdk& operator=(const StandInFacebookSdk&) = delete;

  bool IsInitialized() const { return initialized_; }
  // An app id of 16 decimal digits and a client token of 32 hexadecimal digits, or the initialisation fails.
  void Init(const std::string& appId, const std::string& clientToken, std::function<void(bool)> onHide,
            std::function<void()> onInitComplete);
  void ActivateApp();
  bool IsLoggedIn() const { return loggedIn_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
  void LogInWithLimitedTracking(const std::vector<std::string>& permissions, const std::string& nonce,
                                LoginCallback callback);
  const std::optional<FacebookAccessToken>& CurrentAccessToken() const { return accessToken_; }
  const std::optional<FacebookProfile>& CurrentProfile() const { return profile_; }
  void AppRequest(const std::string& message, const std::function<void(const std::string&)>& callback);

  // The next login answers with this local user, or is cancelled.
  void AnswerNextLoginWith(const std::string& userId) { script_.push_back(userId); }
  void CancelNextLogin() { script_.emplace_back(); }
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  // The user of the next login; empty for a cancellation.
  std::string NextUser();
  void Later(std::function<void()> action);
  FacebookLoginResult Login(const std::string& userId, const std::optional<std::string>& nonce);

  StandInFacebookSettings settings_;
  SignInTokenSigner signer_;
  Engine::LifetimeGuard lifetime_;
  std::vector<std::string> script_;
  std::vector<std::string> calls_;
  bool initialized_ = false;
  bool loggedIn_ = false;
  std::optional<FacebookAccessToken> accessToken_;
  std::optional<FacebookProfile> profile_;
};

}  // namespace Platform::SignIn
