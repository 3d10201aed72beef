#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/net/HttpResponse.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "player/ports/IUserAccountManager.h"
#include "services/accounts/AppleAccountConnectCommand.h"
#include "services/accounts/AttachCredentialsCommand.h"
#include "services/accounts/BaseAccountCommand.h"
#include "services/accounts/ChangePasswordWithTokenCommand.h"
#include "services/accounts/CreateGameAccountCommand.h"
#include "services/accounts/CreateUserAccountCommand.h"
#include "services/accounts/DeleteUserAccountCommand.h"
#include "services/accounts/FacebookAccountConnectCommand.h"
#include "services/accounts/FacebookLimitedConnectCommand.h"
#include "services/accounts/GoogleAccountConnectCommand.h"
#include "services/accounts/ILoginConnectResult.h"
#include "services/accounts/IUserAccountStorageDriver.h"
#include "services/accounts/IdentifyUserResult.h"
#include "services/accounts/LoginToAccountCommand.h"
#include "services/accounts/RefreshAccountCommand.h"
#include "services/accounts/ResetPasswordCommand.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Accounts {

// The identity service's client and the keeper of the player's identity on
// the device. `Identify` restores the remembered account and refreshes it,
// recovers it with the device credential when its token has run out or the
// service refuses it, or creates an anonymous account on a first run. Every activation saves the
// identity file, so the file always names the last active accounts. Main
// thread only; the operations suspend only at their requests, whose replies
// the manager relays itself: dropping the manager drops the flows still waiting
// on one (they never resume), as a restart does under a pending request.
class UserAccountManager : public Game::IUserAccountManager {
 public:
  static constexpr std::string_view IdentityPath = "/Identity";
  static constexpr std::string_view ActionQueryStringArg = "Action";

  // `servicesBaseUrl` is the host's base without a path. Without a driver,
  // `Init` makes the one on the persistent data directory.
  UserAccountManager(const Common::HttpRequestManager& requests, const std::string& servicesBaseUrl,
                     std::unique_ptr<IUserAccountStorageDriver> driver = nullptr);

  bool Init(std::string experimentState, std::string appVersion, std::int64_t appId);

  Engine::Task<IdentifyUserResult> Identify(std::int64_t gameId, bool autoCreateAnonAccount);

  Engine::Task<LoginUserAccountResult> RecoverUserAccount(std::int64_t appId, std::string deviceId);
  // False, changing nothing, when the user has no session token; faults when the save does.
  Engine::Task<bool> UpdateActiveGameAccount(UserAccount user, GameAccount gameAccount);
  Engine::Task<RefreshAccountResult> RefreshAccount(std::int64_t appId);
  Engine::Task<CreateUserAccountResult> CreateUserAccount(std::int64_t appId, std::optional<std::string> email,
                                                          std::optional<std::string> password);
  // A new game account of `appId` for the active user.
  Engine::Task<CreateGameAccountResult> CreateAccount(std::int64_t appId);
  Engine::Task<LoginUserAccountResult> LoginToUserAccount(std::string email, std::string password);
  // An empty password is replaced by a random one.
  Engine::Task<AttachCredentialsResult> AttachEmail(std::string email, std::string password);
  Engine::Task<ChangePasswordResult> ChangePasswordWithToken(std::string token, std::string hash, std::string password);
  Engine::Task<ResetPasswordResult> SendEmailRecovery(std::string email);
  Engine::Task<DeleteUserAccountResult> DeleteUserAccount();
  // The social network connects: the credential attached to the active user,
  // or the device moved to the user that already holds it (`DidSwitchAccounts`,
  // after which the game restarts). Only a successful reply with an account changes anything.
  Engine::Task<FacebookConnectUserAccountResult> LoginWithFacebook(std::string authToken, std::int64_t fbid);
  Engine::Task<FacebookLimitedUserAccountResult> LoginWithFacebookLimited(std::string authToken, std::int64_t fbid);
  Engine::Task<AppleConnectResult> ConnectWithApple(std::string authToken);
  Engine::Task<GoogleConnectResult> ConnectWithGoogle(std::string authToken, std::string authCode);
  // Deletes the identity file; the accounts in memory stay until the game restarts.
  void DangerFlushLocalIdentity();

  Engine::Task<AccountCommandResult> PostCommand(const BaseAccountCommand& command) const;
  // Counts a finished sign-in: "auth_login_succeeded" or "auth_login_failed" with the result's properties.
  static void LogLoginCompleted(const ILoginConnectResult& result);

  const std::optional<UserAccount>& ActiveAccount() const { return _ActiveAccount; }
  const std::optional<GameAccount>& ActiveGameAccount() const { return _ActiveGameAccount; }
  std::optional<std::string> UserSessionToken() const override;
  std::optional<std::string> GameSessionToken() const override;
  std::vector<std::int32_t> ActiveCredentialTypes() const override;
  const std::optional<LocalUserAccountState>& LocalAccountState() const { return _localAccountState; }

 private:
  // The typed response of a post, or a failed one of that class with the post's code.
  template <class T>
  static T Unwrap(const AccountCommandResult& result);
  Engine::Task<void> Activate(const AccountReplyResponse& response);
  // Fills the common keys of a connect, posts it and applies its account.
  template <class T>
  Engine::Task<T> Connect(AccountConnectCommand& command);
  // Signs the active account in again with its device credential, whose
  // account then becomes the active one; 0, or the code of the failure.
  Engine::Task<std::int32_t> RecoverActiveAccount(std::int64_t gameId);
  // True unless the active user is the reply's.
  bool SwitchesAccounts(const AccountReplyResponse& response) const;
  // The exchange's reply through a promise of the manager's own.
  Engine::Task<Common::HttpResponse> Relayed(Engine::Task<Common::HttpResponse> exchange) const;
  // Completes the pending post's promise with its reply while the manager lives.
  Engine::Task<void> Relay(Engine::Task<Common::HttpResponse> exchange, std::uint64_t post) const;

  const Common::HttpRequestManager& requests_;
  const std::string _baseServiceUrl;
  std::optional<LocalUserAccountState> _localAccountState;
  std::unique_ptr<IUserAccountStorageDriver> _localStorageDriver;
  std::optional<UserAccount> _ActiveAccount;
  std::optional<GameAccount> _ActiveGameAccount;
  std::string _ExperimentState;
  std::string _AppVersion;
  std::int64_t _AppId = 0;
  // The promises of the posts still awaiting their replies; the flows wait on
  // these, so they go with the manager.
  mutable std::map<std::uint64_t, Engine::Promise<Common::HttpResponse>> pendingPosts_;
  mutable std::uint64_t lastPost_ = 0;
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Accounts
