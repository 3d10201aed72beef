/*
 * Connects the account and settings screens to the running game by filling their hook tables with
 * the functions here. A hook called by a screen looks its service up through the locator, awaits
 * the service's call and narrows the service's own result type to AccountCallResult or
 * SocialSignInResult. Nothing found is kept between calls, so the hooks may be installed before
 * the services exist. A missing service ends in an ordinary failed, cancelled or empty answer.
 */
#include "app/lobby/AccountBoot.h"

#include <string>
#include <utility>

#include "app/environment/Environment.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "features/account/AccountHooks.h"
#include "features/account/DeleteAccountDialog.h"
#include "features/settings/SettingsDialog.h"
#include "match/play/PellmoraGameManager.h"
#include "player/ports/ISimulationManager.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/AppleBindings.h"
#include "services/social/FacebookBindings.h"
#include "services/social/GoogleBindings.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/CreateAccountScreenArgs.h"
#include "ui/scenes/MainScene.h"

namespace Vevidu::Game {
namespace {

// Null both when the locator holds no manager and when it holds another implementation of the
// interface, so callers need a single check.
Services::Accounts::UserAccountManager* Accounts() {
  return dynamic_cast<Services::Accounts::UserAccountManager*>(ServiceLocator::UserAccountManager());
}
Services::Social::SocialManager* Social() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}
// Two steps can come up empty here, the social manager and its networks; callers still have to
// check the binding they want.
Services::Social::SocialNetworkManager* Networks() {
  Services::Social::SocialManager* social = Social();
  return social != nullptr ? social->SocialNetworks() : nullptr;
}

// Serves the calls whose result says whether the player ended up on another account. Results
// converted by hand elsewhere pass false for that flag.
template <class TResult>
AccountCallResult FromAccount(const TResult& result) {
  return {result.Successful, result.ErrorCode, result.DidSwitchAccounts};
}

// The identity calls; without a client (before the identify step) each answers a failure.
Engine::Task<AccountCallResult> AttachEmail(std::string email) {
  auto* accounts = Accounts();
  if (accounts == nullptr) co_return AccountCallResult{};
  const auto result = co_await accounts->AttachEmail(std::move(email), "");
  co_return AccountCallResult{result.Successful, result.ErrorCode, false};
}

// Strings are taken by value so that the coroutine owns them while it is suspended; a reference
// could outlive the caller's argument.
Engine::Task<AccountCallResult> Login(std::string email, std::string password) {
  auto* accounts = Accounts();
  if (accounts == nullptr) co_return AccountCallResult{};
  const auto result = co_await accounts->LoginToUserAccount(std::move(email), std::move(password));
  co_return FromAccount(result);
}

Engine::Task<AccountCallResult> SendEmailRecovery(std::string email) {
  auto* accounts = Accounts();
  if (accounts == nullptr) co_return AccountCallResult{};
  const auto result = co_await accounts->SendEmailRecovery(std::move(email));
  co_return AccountCallResult{result.Successful, result.ErrorCode, false};
}

// All three parameters are strings, so a swapped pair would still compile: the order has to stay
// token, hash, password, here and in the hook.
Engine::Task<AccountCallResult> ChangePassword(std::string token, std::string hash, std::string password) {
  auto* accounts = Accounts();
  if (accounts == nullptr) co_return AccountCallResult{};
  const auto result =
      co_await accounts->ChangePasswordWithToken(std::move(token), std::move(hash), std::move(password));
  co_return FromAccount(result);
}

Engine::Task<AccountCallResult> DeleteUserAccount() {
  auto* accounts = Accounts();
  if (accounts == nullptr) co_return AccountCallResult{};
  const auto result = co_await accounts->DeleteUserAccount();
  co_return AccountCallResult{result.Successful, result.ErrorCode, false};
}

Engine::Task<AccountCallResult> UpdateScreenName(std::string name, std::optional<std::string> avatar) {
  auto* social = Social();
  if (social == nullptr) co_return AccountCallResult{};
  // An absent avatar is sent as an empty string, so the service sees no difference between the
  // two.
  const auto result = co_await social->UpdateScreenName(std::move(name), avatar.value_or(""));
  co_return AccountCallResult{result.Successful, result.ErrorCode, false};
}

// No binding: as if the player had turned the login down, which shows nothing.
SocialSignInResult Unavailable() {
  SocialSignInResult result;
  result.Cancelled = true;
  return result;
}
// The cancel flag travels beside the account result and does not alter it: a cancelled login keeps
// whatever success flag and error code the binding gave.
SocialSignInResult SignedIn(AccountCallResult account, bool cancelled, std::string fullName) {
  SocialSignInResult result;
  result.Account = account;
  result.Cancelled = cancelled;
  result.FullName = std::move(fullName);
  return result;
}

Engine::Task<SocialSignInResult> FacebookLogin() {
  auto* networks = Networks();
  if (networks == nullptr || networks->Facebook() == nullptr) co_return Unavailable();
  Engine::Task<Services::Social::FacebookLoginResult> login =
      networks->Facebook()->Login(Shell::Environment::FacebookTokenPermissions());
  const auto result = co_await login;
  // Facebook reports approval where the other two report cancelling, hence the negation:
  // PlayerApproved false becomes Cancelled true.
  co_return SignedIn(FromAccount(result), !result.PlayerApproved, "");
}

Engine::Task<SocialSignInResult> AppleLogin() {
  auto* networks = Networks();
  if (networks == nullptr || networks->Apple() == nullptr) co_return Unavailable();
  const auto result = co_await networks->Apple()->Login();
  // Of the three logins, this one alone passes a full name on; the others leave it empty.
  co_return SignedIn(FromAccount(result), result.DidCancel, result.FullName);
}

Engine::Task<SocialSignInResult> GoogleLogin() {
  auto* networks = Networks();
  if (networks == nullptr || networks->Google() == nullptr) co_return Unavailable();
  const auto result = co_await networks->Google()->Login();
  co_return SignedIn(FromAccount(result), result.DidCancel, "");
}

// Does nothing unless the main scene is the active one. The mode is matched exactly: "Login" opens
// the login form, while any other text, "login" included, opens the email creation form.
void OpenAccountScreen(const std::string& mode) {
  auto* ui = UIManager::Installed();
  auto* scene = ui != nullptr ? dynamic_cast<MainScene*>(ui->ActiveScene()) : nullptr;
  if (scene == nullptr) return;
  const CreateAccountContainer container =
      mode == "Login" ? CreateAccountContainer::Login : CreateAccountContainer::CreateEmail;
  scene->ShowScreen(MainScene::CreateAccountViewId, CreateAccountScreenArgs{container, true}, true);
}

}  // namespace

void InstallAccountHooks() {
  AccountHooks& hooks = AccountHooks::Installed();
  hooks.AttachEmail = AttachEmail;
  hooks.LoginToUserAccount = Login;
  hooks.SendEmailRecovery = SendEmailRecovery;
  hooks.ChangePasswordWithToken = ChangePassword;
  // Evaluated once, at installation, whereas FacebookLogin calls the function again for each
  // login.
  hooks.FacebookTokenPermissions = Shell::Environment::FacebookTokenPermissions();
  hooks.DeleteUserAccount = DeleteUserAccount;
  hooks.UpdateScreenName = UpdateScreenName;
  hooks.FacebookLogin = FacebookLogin;
  hooks.AppleLogin = AppleLogin;
  hooks.GoogleLogin = GoogleLogin;
  // The stand-in SDK exists only where the platform supports Sign in with Apple.
  hooks.AppleSupported = [] {
    // Asked anew at each call, so the answer is false until the social service and its Apple
    // binding are there.
    const auto* networks = Networks();
    return networks != nullptr && networks->Apple() != nullptr && networks->Apple()->HasAuthManager();
  };
  hooks.ForceSave = [] {
    if (ISimulationManager* simulation = ServiceLocator::SimulationManager()) simulation->ForceSave();
  };
  // This lambda is no coroutine and cannot await the match's task, so it hands the task to
  // WrapErrors. Without a game manager the call does nothing.
  hooks.BeginPlayFtueMatch = [] {
    if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
      Common::TaskExtensions::WrapErrors(pellmora->BeginPlayFtueMatch());
  };
  SettingsDialogHooks& settings = SettingsDialog::Hooks();
  settings.OpenAccountScreen = OpenAccountScreen;
  settings.OpenDeleteAccount = [] { DeleteAccountDialog::Display(); };
}

}  // namespace Vevidu::Game
