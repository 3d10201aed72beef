#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// An identity or social call's answer as the account screens read it.
struct AccountCallResult {
  bool Successful = false;
  std::int32_t ErrorCode = 0;
  // The credentials belong to another account than the active one: the game restarts under it.
  bool DidSwitchAccounts = false;
};

// A social network's sign-in: the account answer, and whether the player
// turned the network's own login down (which shows no alert).
struct SocialSignInResult {
  AccountCallResult Account;
  bool Cancelled = false;
  // The name the network gave, when it gives one (Sign in with Apple).
  std::string FullName;
};

// What the account screen and the deletion dialogs reach above their own
// layer: the identity client, the social service and its sign-in bindings,
// and the first match. The boot fills it once; tests fill it with records.
// An empty hook is a call that is not there: it answers a failure.
struct AccountHooks {
  static AccountHooks& Installed();

  // The permissions a Facebook login asks for, the build's.
  std::vector<std::string> FacebookTokenPermissions;

  std::function<Engine::Task<AccountCallResult>(std::string email)> AttachEmail;
  std::function<Engine::Task<AccountCallResult>(std::string email, std::string password)> LoginToUserAccount;
  std::function<Engine::Task<AccountCallResult>(std::string email)> SendEmailRecovery;
  std::function<Engine::Task<AccountCallResult>(std::string token, std::string hash, std::string password)>
      ChangePasswordWithToken;
  std::function<Engine::Task<AccountCallResult>()> DeleteUserAccount;
  // None sends no avatar change.
  std::function<Engine::Task<AccountCallResult>(std::string screenName, std::optional<std::string> avatar)>
      UpdateScreenName;
  std::function<Engine::Task<SocialSignInResult>()> FacebookLogin;
  std::function<Engine::Task<SocialSignInResult>()> AppleLogin;
  std::function<Engine::Task<SocialSignInResult>()> GoogleLogin;
  // The Sign in with Apple SDK's answer whether this platform supports it.
  std::function<bool()> AppleSupported;
  // Writes the player state to storage at once.
  std::function<void()> ForceSave;
  std::function<void()> BeginPlayFtueMatch;
};

}  // namespace Vevidu::Game
