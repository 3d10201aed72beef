/*
 * Decides which user account and game account the device plays as, and asks the identity service
 * to find, create, recover, connect or delete them. Each request is a command sent through
 * PostCommand, and Unwrap turns the outcome into that command's own result class. Accounts gained
 * this way go to UpdateActiveGameAccount, which sets the active pair in memory and then saves it.
 * Init must come before Identify, because the storage driver may only be made there. The flows are
 * coroutines, so members can change across each co_await.
 */
#include "services/accounts/UserAccountManager.h"

#include <exception>
#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/accounts/UserAccountErrorCodes.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.UserAccountManager"); }

}  // namespace

// The driver may be null here; Init then supplies the default one.
UserAccountManager::UserAccountManager(const Common::HttpRequestManager& requests, const std::string& servicesBaseUrl,
                                       std::unique_ptr<IUserAccountStorageDriver> driver)
    : requests_(requests),
      _baseServiceUrl(servicesBaseUrl + std::string(IdentityPath)),
      _localStorageDriver(std::move(driver)) {}

// Stores the values that later commands carry, then returns the driver's own verdict. A driver
// given to the constructor is kept.
bool UserAccountManager::Init(std::string experimentState, std::string appVersion, std::int64_t appId) {
  if (!_localStorageDriver) _localStorageDriver = std::make_unique<PersistentDataPathStorageDriver>();
  _ExperimentState = std::move(experimentState);
  _AppVersion = std::move(appVersion);
  _AppId = appId;
  return _localStorageDriver->Init();
}

// No active account gives no value, which differs from an active account whose token is an empty
// string.
std::optional<std::string> UserAccountManager::UserSessionToken() const {
  if (!_ActiveAccount) return std::nullopt;
  return _ActiveAccount->SessionToken;
}

std::optional<std::string> UserAccountManager::GameSessionToken() const {
  if (!_ActiveGameAccount) return std::nullopt;
  return _ActiveGameAccount->SessionToken;
}

// Keeps list order and repeats: a device credential followed by two e-mail ones gives 1, 2, 2.
std::vector<std::int32_t> UserAccountManager::ActiveCredentialTypes() const {
  std::vector<std::int32_t> types;
  if (!_ActiveAccount) return types;
  for (const auto& credentials : _ActiveAccount->AccountCredentials)
    types.push_back(static_cast<std::int32_t>(credentials.CredentialType));
  return types;
}

// `command` is held by reference across the await, so the caller must keep it alive until this
// task ends. The callers here do so by holding it in their own coroutine frame while they await.
Engine::Task<AccountCommandResult> UserAccountManager::PostCommand(const BaseAccountCommand& command) const {
  ServiceCommandPost::Request request{_baseServiceUrl, {}, {}};
  auto exchange = Relayed(ServiceCommandPost::Send(requests_, command, std::move(request)));
  const Common::HttpResponse response = co_await exchange;
  co_return ServiceCommandPost::Read(command, response, ServiceCommandPost::NothingParsedLog::WithAction, Log());
}

// Swaps the exchange's task for one whose promise this manager owns, so that a reply arriving
// after the manager's end resumes no flow. An exchange that is already complete has nothing left
// to wait for and is handed back as it is.
Engine::Task<Common::HttpResponse> UserAccountManager::Relayed(Engine::Task<Common::HttpResponse> exchange) const {
  if (exchange.IsCompleted()) return exchange;
  const std::uint64_t post = ++lastPost_;
  // The promise must be in the map, and its task taken, before Relay starts. Relay can run
  // straight through to its extract, and if it found no entry the waiting flow would never be
  // resumed.
  auto relayed = pendingPosts_[post].GetTask();
  Common::TaskExtensions::WrapErrors(Relay(std::move(exchange), post));
  return relayed;
}

// Waits for the exchange apart from the flow that asked for it, then completes the promise filed
// under `post`.
Engine::Task<void> UserAccountManager::Relay(Engine::Task<Common::HttpResponse> exchange, std::uint64_t post) const {
  // Taken before the first await, while the manager surely exists. After the await `this` may
  // dangle, so this local is checked before any member is touched.
  const std::weak_ptr<const int> alive = lifetime_;
  std::optional<Common::HttpResponse> reply;
  std::exception_ptr fault;
  try {
    reply = co_await exchange;
  } catch (...) {
    // Only kept here, because passing it on needs pendingPosts_, which may be reached only after
    // the lifetime check.
    fault = std::current_exception();
  }
  // A reply to a manager that is gone reaches nobody: its waiting flows went with it.
  if (alive.expired()) co_return;
  // The entry leaves the map before it is completed. Completing it can resume the waiting flow at
  // once, and that flow may post again or end the manager; the extracted node belongs to this
  // frame and stays valid.
  auto pending = pendingPosts_.extract(post);
  if (pending.empty()) co_return;
  if (fault) {
    pending.mapped().SetException(fault);
  } else {
    // Without a fault the await has filled `reply`, so the dereference holds.
    pending.mapped().SetResult(std::move(*reply));
  }
}

// Does nothing when no stats service is registered.
void UserAccountManager::LogLoginCompleted(const ILoginConnectResult& result) {
  Game::IStats* stats = Game::ServiceLocator::Stats();
  if (stats == nullptr) return;
  stats->Count(result.WasSuccessful() ? Game::StatsAction::auth_login_succeeded : Game::StatsAction::auth_login_failed,
               result.GetStatsProps());
}

// A reply of class T is copied whole, so a refusal keeps its other fields. An absent reply or one
// of another class gives a default T with only the code: after a failed exchange that is
// Successful false and ErrorCode 1001.
template <class T>
T UserAccountManager::Unwrap(const AccountCommandResult& result) {
  if (const auto typed = result.ResponseAs<T>()) return *typed;
  T failed;
  failed.Successful = false;
  failed.ErrorCode = result.ErrorCode;
  return failed;
}

// Works from the saved state to an active pair: load, pick the active account, renew its token if
// needed, refresh it, choose a game account, and create one when there is none. Returns that leave
// ResultCode untouched keep the value a new IdentifyUserResult starts with.
Engine::Task<IdentifyUserResult> UserAccountManager::Identify(std::int64_t gameId, bool autoCreateAnonAccount) {
  IdentifyUserResult result;
  _localAccountState = co_await _localStorageDriver->LoadUserAccount();

  // A saved state that knows no accounts is treated like no saved state at all.
  if (_localAccountState && !_localAccountState->KnownUserAccounts.empty()) {
    // A negative id means that no account is active. An id missing from the known accounts ends
    // the same way, and the caller gets the state back to choose from.
    const auto* known = _localAccountState->ActiveUserAccount < 0
                            ? nullptr
                            : _localAccountState->FindKnownAccount(_localAccountState->ActiveUserAccount);
    if (known == nullptr) {
      result.LocalAccountState = _localAccountState;
      result.ResultCode = IdentifyUserResultCode::HasUserAccountButNoneActive;
      co_return result;
    }
    // A copy, so a renewed token doesn't reach the saved state until UpdateActiveGameAccount puts
    // the account back.
    _ActiveAccount = *known;
    if (_ActiveAccount->SessionToken.empty() || _ActiveAccount->TokenExpired()) {
      Log().Error("A session token for active account " + std::to_string(_ActiveAccount->UserAccountId) +
                  " was not found or was expired, attempting to recover");
      // Zero means recovered; other values are the error code to report.
      if (const std::int32_t failed = co_await RecoverActiveAccount(gameId); failed != 0) {
        result.ResultCode = IdentifyUserResultCode::ErrorOccurred;
        result.ErrorCode = failed;
        co_return result;
      }
    }
  } else {
    // Starts from an empty state. Without automatic creation the flow ends here, with nothing
    // posted or saved.
    _localAccountState = LocalUserAccountState{};
    if (!autoCreateAnonAccount) co_return result;
    // CreateUserAccount activates and saves the new pair itself, so only the result is filled in
    // here.
    const auto created = co_await CreateUserAccount(gameId, std::nullopt, std::nullopt);
    if (created.Successful) {
      result.ActiveAccount = created.UpdatedUserAccount;
      result.ActiveGameAccount = created.NewGameAccount;
    } else {
      result.ErrorCode = created.ErrorCode;
    }
    co_return result;
  }

  // The active user account is known, with a valid or fresh token.
  for (const auto& game : _ActiveAccount->GameAccounts) {
    // Only gaps are filled; a game account already remembered for an app is left alone. The
    // additions reach storage with the next save.
    if (_localAccountState->ActiveGameAccountFor(game.AppId) == nullptr) {
      Log().Error("Local game state didn't know about " + std::to_string(game.AppId) + " adding it");
      _localAccountState->SetActiveGameAccount(game.AppId, game.GameAccountId);
    }
  }

  // With no game account for this game there is nothing to refresh, and control drops to the
  // creation at the end.
  if (!_ActiveAccount->GetAccountsByAppId(gameId).empty()) {
    const auto* remembered = _localAccountState->ActiveGameAccountFor(gameId);
    // The id is copied out because the pointer leads into _localAccountState, which another flow
    // can change while the refresh is awaited. Zero stands for none, hence the `> 0` test further
    // down.
    const std::int64_t rememberedId = remembered ? *remembered : 0;
    if (remembered != nullptr) {
      const auto* game = _ActiveAccount->FindGameAccount(rememberedId);
      // A remembered id that the account no longer holds clears the active game account.
      _ActiveGameAccount = game ? std::optional<GameAccount>(*game) : std::nullopt;
    }
    auto refreshed = co_await RefreshAccount(gameId);
    // The service has let the token go (another sign-in, its own expiry): the device credential gets a new one.
    if (!refreshed.Successful && (refreshed.ErrorCode == UserAccountErrorCodes::InvalidUserSessionToken ||
                                  refreshed.ErrorCode == UserAccountErrorCodes::ExpiredUserSessionToken)) {
      Log().Error("The session token for active account " + std::to_string(_ActiveAccount->UserAccountId) +
                  " was refused with " + std::to_string(refreshed.ErrorCode) + ", attempting to recover");
      // Runs at most once and only for codes 1004 and 1005. A timeout, 1001, skips it and is
      // returned below.
      if (const std::int32_t failed = co_await RecoverActiveAccount(gameId); failed != 0) {
        result.ResultCode = IdentifyUserResultCode::ErrorOccurred;
        result.ErrorCode = failed;
        co_return result;
      }
      // RefreshAccount reads the token from _ActiveAccount, which the recovery has just replaced.
      // If this second try is refused too, its code is returned instead of looping.
      refreshed = co_await RefreshAccount(gameId);
    }
    if (!refreshed.Successful) {
      result.ErrorCode = refreshed.ErrorCode;
      co_return result;
    }
    if (!refreshed.UpdatedUserAccount) {
      // A success without the account cannot name the player.
      Log().Error("The refreshed account was missing from a successful reply");
      result.ResultCode = IdentifyUserResultCode::ErrorOccurred;
      result.ErrorCode = UserAccountErrorCodes::ResponseParseError;
      co_return result;
    }
    const UserAccount& account = *refreshed.UpdatedUserAccount;
    // The remembered game account wins if the service still lists it under this game; otherwise
    // the first one of the game is used. With 42 remembered but only 50 and 51 listed, 50 is
    // chosen.
    const GameAccount* chosen = rememberedId > 0 ? account.FindGameAccount(rememberedId) : nullptr;
    if (chosen == nullptr || chosen->AppId != gameId) {
      const auto games = account.GetAccountsByAppId(gameId);
      // `games` holds copies that die with this block, so the entry is looked up again by id to
      // get a pointer into `account`.
      chosen = games.empty() ? nullptr : account.FindGameAccount(games.front().GameAccountId);
    }
    if (chosen != nullptr) {
      co_await UpdateActiveGameAccount(account, *chosen);
      result.ResultCode = IdentifyUserResultCode::ActiveAccount;
      // Taken from the members rather than from `account` and `chosen`, because
      // UpdateActiveGameAccount stamps the owner's id on the stored game account.
      result.ActiveAccount = _ActiveAccount;
      result.ActiveGameAccount = _ActiveGameAccount;
      result.LocalAccountState = _localAccountState;
      result.PlayerOverrides = refreshed.PlayerOverrides;
      co_return result;
    }
    // The service no longer holds a game account of this game for the user: make one as for a new game.
    Log().Error("The refreshed account holds no game account of " + std::to_string(gameId) + ", creating one");
    // CreateAccount sends the active account's token, so the refreshed account goes in first. It
    // is copied, as `refreshed` ends with this block.
    _ActiveAccount = account;
  }

  // Reached when the user has no game account for this game, either as remembered locally or after
  // the refresh.
  const auto created = co_await CreateAccount(gameId);
  if (!created.Successful) {
    result.ErrorCode = created.ErrorCode;
    co_return result;
  }
  // Both parts are needed to form the active pair, so a success lacking either one is reported as
  // an unreadable reply.
  if (!created.UpdatedUserAccount || !created.NewGameAccount) {
    Log().Error("A created game account was missing from a successful reply");
    result.ResultCode = IdentifyUserResultCode::ErrorOccurred;
    result.ErrorCode = UserAccountErrorCodes::ResponseParseError;
    co_return result;
  }
  co_await UpdateActiveGameAccount(*created.UpdatedUserAccount, *created.NewGameAccount);
  result.ResultCode = IdentifyUserResultCode::ActiveAccount;
  result.ActiveAccount = _ActiveAccount;
  result.ActiveGameAccount = _ActiveGameAccount;
  result.LocalAccountState = _localAccountState;
  co_return result;
}

// Takes both accounts by value, so the coroutine has its own copies whatever happens to the
// caller's. An empty session token returns false with nothing changed; a false from the driver
// comes after memory has already been updated.
Engine::Task<bool> UserAccountManager::UpdateActiveGameAccount(UserAccount user, GameAccount gameAccount) {
  if (user.SessionToken.empty()) {
    Log().Error("Tried to update using an invalid session token");
    co_return false;
  }
  // Ties the pair together even if the game account arrived without its owner's id.
  gameAccount.UserAccountId = user.UserAccountId;
  _ActiveAccount = user;
  _ActiveGameAccount = gameAccount;
  // A sign-in can get here before Identify has loaded any state.
  if (!_localAccountState) _localAccountState = LocalUserAccountState{};
  _localAccountState->PutKnownAccount(user);
  _localAccountState->SetActiveGameAccount(gameAccount.AppId, gameAccount.GameAccountId);
  // Identify looks this id up among the known accounts on the next start, so it has to go together
  // with PutKnownAccount above.
  _localAccountState->ActiveUserAccount = user.UserAccountId;
  co_return co_await _localStorageDriver->SaveUserAccount(*_localAccountState);
}

// A reply without an account is passed over silently, as not every success has to carry one. The
// active pair changes only when both parts are present.
Engine::Task<void> UserAccountManager::Activate(const AccountReplyResponse& response) {
  if (!response.UpdatedUserAccount) co_return;
  if (!response.NewGameAccount) {
    Log().Error("A reply carried an account without a game account of this game; nothing was activated");
    co_return;
  }
  co_await UpdateActiveGameAccount(*response.UpdatedUserAccount, *response.NewGameAccount);
}

// With account 7 active, a reply for 7 gives false and one for 8 gives true; no active account
// also gives true. Call it before activation, which would make the two ids equal.
bool UserAccountManager::SwitchesAccounts(const AccountReplyResponse& response) const {
  return !(_ActiveAccount && response.UpdatedUserAccount &&
           _ActiveAccount->UserAccountId == response.UpdatedUserAccount->UserAccountId);
}

// Gets a new token by signing in with the active account's device credential, or failing that with
// one of unknown type. Returns 0 on success, otherwise the code to report. The caller must have
// set _ActiveAccount.
Engine::Task<std::int32_t> UserAccountManager::RecoverActiveAccount(std::int64_t gameId) {
  const auto* credential = _ActiveAccount->GetFirstCredential(UserAccountCredentialType::DeviceCredentials);
  if (credential == nullptr) {
    Log().Error("No device credentials found, looking for unknown credentials for legacy reasons");
    credential = _ActiveAccount->GetFirstCredential(UserAccountCredentialType::UnknownCredentialType);
  }
  if (credential == nullptr) {
    Log().Error("No suitable credentials found to reconnect to user account");
    co_return UserAccountErrorCodes::AccountRecoveryFailed;
  }
  // `credential` points into _ActiveAccount. Its key is copied into the by-value parameter, and
  // the pointer is not used after the await.
  const auto recovered = co_await RecoverUserAccount(gameId, credential->CredentialKey);
  if (!recovered.Successful || !recovered.UpdatedUserAccount) {
    // A success without an account brings no new token, so it counts as an unreadable reply.
    co_return recovered.Successful ? UserAccountErrorCodes::ResponseParseError : recovered.ErrorCode;
  }
  // Saved with the activation that follows.
  _ActiveAccount = recovered.UpdatedUserAccount;
  co_return 0;
}

// Signs in by device id alone and sends no session token, since the old one may be what failed.
// Nothing is activated here; RecoverActiveAccount takes the account over.
Engine::Task<LoginUserAccountResult> UserAccountManager::RecoverUserAccount(std::int64_t appId, std::string deviceId) {
  const LoginToAccountCommand command(appId, std::move(deviceId));
  co_return Unwrap<LoginUserAccountResult>(co_await PostCommand(command));
}

// A failed post is reduced to its code, so a refusal's other fields do not reach the caller.
// Identify tests that code to decide on recovery.
Engine::Task<RefreshAccountResult> UserAccountManager::RefreshAccount(std::int64_t appId) {
  const RefreshAccountCommand command(appId, UserSessionToken(), _ExperimentState);
  const auto posted = co_await PostCommand(command);
  if (!posted.Successful) {
    RefreshAccountResult failed;
    failed.ErrorCode = posted.ErrorCode;
    co_return failed;
  }
  co_return Unwrap<RefreshAccountResult>(posted);
}

// E-mail and password may both be absent, which is how Identify creates its automatic account. A
// success is activated before the result is returned.
Engine::Task<CreateUserAccountResult> UserAccountManager::CreateUserAccount(std::int64_t appId,
                                                                            std::optional<std::string> email,
                                                                            std::optional<std::string> password) {
  const CreateUserAccountCommand command(appId, _ExperimentState, _AppVersion, std::move(email), std::move(password));
  const auto posted = co_await PostCommand(command);
  auto response = Unwrap<CreateUserAccountResult>(posted);
  if (posted.Successful) co_await Activate(response);
  co_return response;
}

// Adds a game account to the user whose token is active. Activation is left to Identify, which
// first checks that both parts arrived.
Engine::Task<CreateGameAccountResult> UserAccountManager::CreateAccount(std::int64_t appId) {
  const CreateGameAccountCommand command(appId, UserSessionToken(), _AppVersion, _ExperimentState);
  co_return Unwrap<CreateGameAccountResult>(co_await PostCommand(command));
}

Engine::Task<LoginUserAccountResult> UserAccountManager::LoginToUserAccount(std::string email, std::string password) {
  const LoginToAccountCommand command(_AppId, std::move(email), std::move(password), UserSessionToken());
  const auto posted = co_await PostCommand(command);
  auto response = Unwrap<LoginUserAccountResult>(posted);
  if (posted.Successful && response.UpdatedUserAccount) {
    // Compared before Activate, which replaces the active account that the comparison relies on.
    response.DidSwitchAccounts = SwitchesAccounts(response);
    co_await Activate(response);
  }
  co_return response;
}

Engine::Task<AttachCredentialsResult> UserAccountManager::AttachEmail(std::string email, std::string password) {
  AttachCredentialsCommand command;
  command.AppId = _AppId;
  command.CredentialType = UserAccountCredentialType::EmailCredentials;
  command.CredentialKey = std::move(email);
  // An empty password is replaced by a generated secret, so the credential is not sent with a
  // blank value.
  command.CredentialValue = password.empty() ? Common::Guid::NewSecret() : std::move(password);
  command.SessionToken = UserSessionToken();
  const auto posted = co_await PostCommand(command);
  auto response = Unwrap<AttachCredentialsResult>(posted);
  // The reply's account replaces the active one, so the credentials in memory and in storage
  // follow what the service now holds.
  if (posted.Successful) co_await Activate(response);
  co_return response;
}

Engine::Task<ChangePasswordResult> UserAccountManager::ChangePasswordWithToken(std::string token, std::string hash,
                                                                               std::string password) {
  ChangePasswordWithTokenCommand command;
  command.Token = std::move(token);
  command.Hash = std::move(hash);
  command.NewPassword = std::move(password);
  command.AppId = _AppId;
  command.SessionToken = UserSessionToken();
  const auto posted = co_await PostCommand(command);
  auto response = Unwrap<ChangePasswordResult>(posted);
  // The reply may carry an account; if it does, the device moves to it just as after a sign-in.
  if (posted.Successful && response.UpdatedUserAccount) {
    response.DidSwitchAccounts = SwitchesAccounts(response);
    co_await Activate(response);
  }
  co_return response;
}

Engine::Task<ResetPasswordResult> UserAccountManager::SendEmailRecovery(std::string email) {
  Log().Error("Sending forget email password for " + email);
  ResetPasswordCommand command;
  command.AppId = _AppId;
  command.Email = std::move(email);
  const auto posted = co_await PostCommand(command);
  // A failed post gives a fresh result with only the code, and Successful stays false.
  if (!posted.Successful) {
    Log().Error("Reset password was not successful " + std::to_string(posted.ErrorCode));
    ResetPasswordResult failed;
    failed.ErrorCode = posted.ErrorCode;
    co_return failed;
  }
  const auto typed = posted.ResponseAs<ResetPasswordResult>();
  if (!typed) {
    Log().Error("Failed to parse reset password result");
    ResetPasswordResult failed;
    failed.ErrorCode = posted.ErrorCode;
    co_return failed;
  }
  co_return *typed;
}

// Sends both tokens and returns the outcome. The active accounts and the saved state stay as they
// are; DangerFlushLocalIdentity is the separate call that deletes the saved state.
Engine::Task<DeleteUserAccountResult> UserAccountManager::DeleteUserAccount() {
  DeleteUserAccountCommand command;
  command.AppId = _AppId;
  command.AppVersion = _AppVersion;
  command.GameSessionToken = GameSessionToken();
  command.UserSessionToken = UserSessionToken();
  const auto posted = co_await PostCommand(command);
  auto response = Unwrap<DeleteUserAccountResult>(posted);
  if (posted.Successful) Log().Error("Account delete successfully");
  co_return response;
}

// The shared end of the social sign-ins: the caller fills in the provider's fields, this adds the
// app and session fields, posts, and activates what comes back. It tests for the game account
// itself instead of leaving that to Activate, so that DidSwitchAccounts is set only when the pair
// is really taken over.
template <class T>
Engine::Task<T> UserAccountManager::Connect(AccountConnectCommand& command) {
  command.AppId = _AppId;
  command.AppVersion = _AppVersion;
  command.GameSessionToken = GameSessionToken();
  command.UserSessionToken = UserSessionToken();
  const auto posted = co_await PostCommand(command);
  auto response = Unwrap<T>(posted);
  if (!posted.Successful || !response.UpdatedUserAccount) co_return response;
  if (!response.NewGameAccount) {
    // Nothing to make active: the device stays on its accounts, so it has not switched either.
    Log().Error("A connect's account has no game account of this game; the active accounts stay");
    co_return response;
  }
  // Must precede the update below, after which the ids would match.
  response.DidSwitchAccounts = SwitchesAccounts(response);
  co_await UpdateActiveGameAccount(*response.UpdatedUserAccount, *response.NewGameAccount);
  co_return response;
}

// The command lives in this coroutine's frame and Connect holds it by reference. Awaiting here
// keeps it alive; returning Connect's task directly would leave that reference dangling.
Engine::Task<FacebookConnectUserAccountResult> UserAccountManager::LoginWithFacebook(std::string authToken,
                                                                                     std::int64_t fbid) {
  FacebookAccountConnectCommand command;
  command.AuthToken = std::move(authToken);
  command.FacebookUserId = fbid;
  co_return co_await Connect<FacebookConnectUserAccountResult>(command);
}

// Takes the same inputs as LoginWithFacebook but posts its own command and reads its own result
// class.
Engine::Task<FacebookLimitedUserAccountResult> UserAccountManager::LoginWithFacebookLimited(std::string authToken,
                                                                                            std::int64_t fbid) {
  FacebookLimitedConnectCommand command;
  command.AuthToken = std::move(authToken);
  command.FacebookUserId = fbid;
  co_return co_await Connect<FacebookLimitedUserAccountResult>(command);
}

Engine::Task<AppleConnectResult> UserAccountManager::ConnectWithApple(std::string authToken) {
  AppleAccountConnectCommand command;
  command.AuthToken = std::move(authToken);
  co_return co_await Connect<AppleConnectResult>(command);
}

// Sends both the token and the code, each in its own field of the command.
Engine::Task<GoogleConnectResult> UserAccountManager::ConnectWithGoogle(std::string authToken, std::string authCode) {
  GoogleAccountConnectCommand command;
  command.AuthToken = std::move(authToken);
  command.AuthCode = std::move(authCode);
  co_return co_await Connect<GoogleConnectResult>(command);
}

// Deletes only what the driver has stored; the active accounts in memory stay until something
// replaces them. Without a driver, as before Init, it does nothing.
void UserAccountManager::DangerFlushLocalIdentity() {
  if (_localStorageDriver) _localStorageDriver->DeleteLocalState();
}

}  // namespace Vevidu::Services::Accounts
