/*
 * Runs the account manager against a local identity service and checks three things after each
 * step: the result handed back, the requests that reached the service, and the identity file on
 * disk. A run of the game is modelled by replacing the manager over a data directory, so whatever
 * the next run knows has come through the file. Another directory stands for another device. HTTP
 * client settings and the file write behaviour are process-wide, so the fixture puts them back.
 * The last test uses a plain server instead, to read the request bodies themselves.
 */
#include "services/accounts/UserAccountManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ExceptionUtils.h"
#include "common/GameFile.h"
#include "common/IOException.h"
#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/FixedSystemRandom.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Accounts {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;
using Code = IdentifyUserResultCode;

// `Restart` passes this id to `Init` in each run; the other id stands for a second game played by
// the same user.
constexpr std::int64_t kAppId = 7001;
constexpr std::int64_t kOtherAppId = 7002;

// The account manager of one device against the local services. Each
// `Restart` is a new manager over the same data directory, as a new run of the game.
class UserAccountManagerTest : public ::testing::Test {
 public:
  // The client must have the host's CA file before the first manager sends anything, so the
  // settings come ahead of `Restart`.
  UserAccountManagerTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Restart();
  }
  // Both settings outlive the fixture. Restoring the write behaviour here also covers a test that
  // leaves early on a failed assertion while writes are still set to `Empty`.
  ~UserAccountManagerTest() override {
    Engine::HttpClient::Main().SetSettings({});
    Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Normal);
  }

  // Null means the fixture's own directory. The assignment destroys the previous manager, and with
  // it the flows still waiting, before `Init` runs on the new one.
  void Restart(const Common::TempDirectory* device = nullptr) {
    const auto& directory = device ? *device : dataDirectory;
    manager = std::make_unique<UserAccountManager>(requests, bed.Host().BaseUrl(),
                                                   std::make_unique<PersistentDataPathStorageDriver>(directory.Path()));
    manager->Init(R"({"exp":"a"})", "1.2.3", kAppId);
  }

  // Completion is tested before a frame is run, so a finished task costs no frame. `Result`
  // rethrows the exception of a faulted task, so a test that expects a fault pumps the loop itself
  // instead.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  IdentifyUserResult Identify(std::int64_t gameId = kAppId) { return Await(manager->Identify(gameId, true)); }

  // A first run: one anonymous account, the requests log then cleared.
  IdentifyUserResult Install() {
    // `EXPECT` rather than `ASSERT`, because a fatal assertion cannot be used in a function that
    // returns a value. Clearing the log lets later calls of `Actions` list just what followed the
    // installation.
    auto result = Identify();
    EXPECT_EQ(result.ErrorCode, 0);
    bed.Host().Store().ClearRequests();
    return result;
  }

  std::vector<std::string> Actions() {
    std::vector<std::string> actions;
    for (const auto& request : bed.Host().RecordedRequests()) actions.push_back(request.Action);
    return actions;
  }

  // Reads the disk, not the manager's memory, and always the fixture's directory, even while a
  // second device is running. The result is dereferenced unchecked, so the file must exist.
  LocalUserAccountState File() const {
    return *PersistentDataPathStorageDriver::LoadUserAccountStatic(dataDirectory / "__identity.bin");
  }
  // The result is taken without pumping the loop, so the save has to complete within the call. A
  // failed assertion here ends this helper, not the test that called it.
  void WriteFile(const LocalUserAccountState& state) {
    ASSERT_TRUE(PersistentDataPathStorageDriver(dataDirectory.Path()).SaveUserAccount(state).Result());
  }

  // Members are destroyed in reverse order: the manager goes first, while the `requests` it refers
  // to, the data directory, the host and the loop still stand.
  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Common::HttpRequestManager requests;
  Common::TempDirectory dataDirectory;
  std::unique_ptr<UserAccountManager> manager;
};

TEST_F(UserAccountManagerTest, AFirstRunCreatesOneAnonymousAccountAndRemembersIt) {
  const auto result = Identify();
  EXPECT_EQ(result.ResultCode, Code::NewInstall);
  EXPECT_EQ(result.ErrorCode, 0);
  ASSERT_TRUE(result.ActiveAccount && result.ActiveGameAccount);
  EXPECT_EQ(Actions(), std::vector<std::string>{"CreateAccount"});
  EXPECT_EQ(manager->UserSessionToken(), result.ActiveAccount->SessionToken);
  EXPECT_EQ(manager->GameSessionToken(), result.ActiveGameAccount->SessionToken);
  const auto file = File();
  ASSERT_EQ(file.KnownUserAccounts.size(), 1U);
  EXPECT_EQ(file.ActiveUserAccount, result.ActiveAccount->UserAccountId);
  EXPECT_EQ(*file.ActiveGameAccountFor(kAppId), result.ActiveGameAccount->GameAccountId);
  EXPECT_NE(file.KnownUserAccounts[0].GetFirstCredential(UserAccountCredentialType::DeviceCredentials), nullptr);

  // The flag that forbids creating an account makes no difference once an account is remembered.
  Restart();
  const auto without = Await(manager->Identify(kAppId, false));
  EXPECT_EQ(without.ResultCode, Code::ActiveAccount);
  // Flushing deletes the file but leaves the accounts in memory, so a restart is needed before the
  // device looks new again.
  manager->DangerFlushLocalIdentity();
  Restart();
  bed.Host().Store().ClearRequests();
  const auto none = Await(manager->Identify(kAppId, false));
  // `NewInstall` by itself does not promise an account: here it comes with none, no request is
  // sent and no file is written.
  EXPECT_EQ(none.ResultCode, Code::NewInstall);
  EXPECT_FALSE(none.ActiveAccount.has_value());
  EXPECT_TRUE(Actions().empty());
  EXPECT_FALSE(std::filesystem::exists(dataDirectory / "__identity.bin"));
}

// Every row starts from a fresh installation, alters the device or the service, then identifies in
// a new run. The list of requests shows which route was taken, and the file's write time shows
// whether an activation saved it.
TEST_F(UserAccountManagerTest, TheOutcomesOfARememberedIdentity) {
  struct Case {
    std::string name;
    // Changes the installed device or service before the next run.
    std::function<void(UserAccountManagerTest&, const IdentifyUserResult&)> prepare;
    std::int64_t gameId;
    Code code;
    std::int32_t errorCode;
    // Everything sent after the installation, in order, including what `prepare` itself sends;
    // that is why the deletion row begins with `DeleteAccount`.
    std::vector<std::string> actions;
    // Whether identification itself rewrote the file; writes made by `prepare` do not count.
    bool saved;
  };
  const std::vector<Case> cases = {
      {"a known account is refreshed with its overrides",
       [](UserAccountManagerTest& t, const IdentifyUserResult& installed) {
         t.bed.Host().Identity().SetOverrides(installed.ActiveAccount->UserAccountId, R"({"Gems":3})");
       },
       kAppId,
       Code::ActiveAccount,
       0,
       {"RefreshAccount"},
       true},
      {"an expired token is recovered by the device credential, then refreshed",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         auto state = t.File();
         // One minute in the past, so the manager can tell by itself that the token has run out
         // and signs in without first trying a refresh.
         state.KnownUserAccounts[0].SessionTokenExpires = Common::DateTime::UtcNow().AddSeconds(-60);
         t.WriteFile(state);
       },
       kAppId,
       Code::ActiveAccount,
       0,
       {"Login", "RefreshAccount"},
       true},
      {"a token the service refuses is recovered by the device credential, then refreshed",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         auto state = t.File();
         // The expiry is left alone, so the token still looks valid on the device. The service has
         // to refuse it first, which gives three requests instead of two.
         state.KnownUserAccounts[0].SessionToken = "refused";
         t.WriteFile(state);
       },
       kAppId,
       Code::ActiveAccount,
       0,
       {"RefreshAccount", "Login", "RefreshAccount"},
       true},
      {"a refused token with nothing to recover it",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         auto state = t.File();
         state.KnownUserAccounts[0].SessionToken = "refused";
         // Retyping the credential leaves no device credential to sign in with, so identification
         // stops after the refused refresh and no `Login` follows.
         state.KnownUserAccounts[0].AccountCredentials[0].CredentialType = UserAccountCredentialType::EmailCredentials;
         t.WriteFile(state);
       },
       kAppId,
       Code::ErrorOccurred,
       1113,
       {"RefreshAccount"},
       false},
      {"a deleted account answers deleted",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         // The file still names the deleted account afterwards, so the next run tries to refresh
         // it and gets 1114. The outcome is `NewInstall`, yet no new account is created in that
         // run.
         EXPECT_TRUE(t.Await(t.manager->DeleteUserAccount()).Successful);
       },
       kAppId,
       Code::NewInstall,
       1114,
       {"DeleteAccount", "RefreshAccount"},
       false},
      {"a remembered game account the account no longer holds gives way to the first of the game",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         auto state = t.File();
         // An id the account does not hold. The check further down that the game account equals
         // the installed one proves the fallback, and the save replaces the stale id in the file.
         state.SetActiveGameAccount(kAppId, 987654);
         t.WriteFile(state);
       },
       kAppId,
       Code::ActiveAccount,
       0,
       {"RefreshAccount"},
       true},
      {"another game of the same account gets its own game account",
       {},
       kOtherAppId,
       Code::ActiveAccount,
       0,
       {"CreateGameAccount"},
       true},
      {"known accounts but none active",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         auto state = t.File();
         // -1 stands for no active user. The known accounts stay in the file, but the manager does
         // not pick one of them: it sends nothing and saves nothing.
         state.ActiveUserAccount = -1;
         t.WriteFile(state);
       },
       kAppId,
       Code::HasUserAccountButNoneActive,
       0,
       {},
       false},
      {"an expired token with nothing to recover it",
       [](UserAccountManagerTest& t, const IdentifyUserResult&) {
         auto state = t.File();
         // No request is sent in this row, so the 1113 comes from the manager itself and not from
         // a reply.
         state.KnownUserAccounts[0].SessionToken.clear();
         state.KnownUserAccounts[0].AccountCredentials[0].CredentialType = UserAccountCredentialType::EmailCredentials;
         t.WriteFile(state);
       },
       kAppId,
       Code::ErrorOccurred,
       1113,
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one directory, so the previous row's identity has to go. On the first row
    // there is no file yet, and `remove` then just returns false.
    std::filesystem::remove(dataDirectory / "__identity.bin");
    Restart();
    const auto installed = Install();
    if (c.prepare) c.prepare(*this, installed);
    // Taken after `prepare`, which may have written the file itself; an earlier reading would
    // count that write as a save by `Identify`.
    const auto before = std::filesystem::last_write_time(dataDirectory / "__identity.bin");
    Restart();
    const auto result = Identify(c.gameId);
    EXPECT_EQ(result.ResultCode, c.code);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
    EXPECT_EQ(Actions(), c.actions);
    EXPECT_EQ(std::filesystem::last_write_time(dataDirectory / "__identity.bin") != before, c.saved);
    // The remaining checks need an active account, which the other outcomes do not have.
    if (c.code != Code::ActiveAccount) continue;
    ASSERT_TRUE(result.ActiveAccount && result.ActiveGameAccount);
    EXPECT_EQ(result.ActiveAccount->UserAccountId, installed.ActiveAccount->UserAccountId);
    EXPECT_EQ(result.ActiveGameAccount->AppId, c.gameId);
    EXPECT_FALSE(result.ActiveAccount->TokenExpired());
    const auto file = File();
    EXPECT_EQ(*file.ActiveGameAccountFor(c.gameId), result.ActiveGameAccount->GameAccountId);
    // The token handed to the caller must also be the one on disk, or the next run would start
    // with an outdated one.
    EXPECT_EQ(file.KnownUserAccounts[0].SessionToken, result.ActiveAccount->SessionToken);
    if (c.gameId == kAppId) {
      EXPECT_EQ(result.ActiveGameAccount->GameAccountId, installed.ActiveGameAccount->GameAccountId);
    } else {
      // The first game's entry stays beside the new one.
      EXPECT_EQ(*file.ActiveGameAccountFor(kAppId), installed.ActiveGameAccount->GameAccountId);
    }
    // The row with overrides is recognised by the start of its name, so renaming it breaks this
    // check. "known accounts but none active" lacks the leading "a" and has already left the loop
    // above.
    EXPECT_EQ(result.PlayerOverrides, c.name.starts_with("a known account") ? R"({"Gems":3})" : "");
  }
}

// Failures in transport or with status 500 are retried and end as 1001 after four requests; a
// reply that arrives whole but is not a JSON object ends as 1003 after one. Either way the
// remembered identity stays as it was.
TEST_F(UserAccountManagerTest, FaultsOfTheIdentityServiceEndIdentificationWithTheirCode) {
  struct Case {
    std::string name;
    FaultRule rule;
    std::int32_t errorCode;
    // Counts every recorded request, so a single attempt also rules out a sign-in or an account
    // creation after the failure. The rows expecting four use `FaultRule::Always` to make the
    // fault meet the retries too.
    std::size_t attempts;
  };
  const std::vector<Case> cases = {
      {"500 after every retry",
       {"/Identity", "RefreshAccount", FaultKind::Status, 500, {}, FaultRule::Always},
       1001,
       4},
      {"a garbage reply", {"/Identity", "RefreshAccount", FaultKind::NotJson}, 1003, 1},
      {"a JSON list", {"/Identity", "RefreshAccount", FaultKind::JsonArray}, 1003, 1},
      {"a cut connection",
       {"/Identity", "RefreshAccount", FaultKind::CloseBeforeReply, 0, {}, FaultRule::Always},
       1001,
       4},
      {"a body cut in the middle",
       {"/Identity", "RefreshAccount", FaultKind::CloseMidBody, 0, {}, FaultRule::Always},
       1001,
       4},
  };
  Install();
  const auto before = File().Serialize();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a rule marked `Always` would still be in force for the next row, and the
    // request count would include earlier rows.
    bed.Host().Faults().Clear();
    bed.Host().Store().ClearRequests();
    bed.Host().Faults().Add(c.rule);
    Restart();
    const auto result = Identify();
    // `NewInstall` is returned although an account is remembered; only the error code tells this
    // apart from a real first run.
    EXPECT_EQ(result.ResultCode, Code::NewInstall);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
    EXPECT_EQ(Actions().size(), c.attempts);
    EXPECT_EQ(File().Serialize(), before);
  }
  // With the faults gone the untouched file is enough to bring the account back.
  bed.Host().Faults().Clear();
  Restart();
  EXPECT_EQ(Identify().ResultCode, Code::ActiveAccount);
}

TEST_F(UserAccountManagerTest, AManagerDroppedUnderItsRequestDropsItsFlowsAndTheLateReplyChangesNothing) {
  struct Case {
    std::string name;
    bool installed;
    std::string action;
    Code code;
  };
  const std::vector<Case> cases = {
      {"a first run's account creation", false, "CreateAccount", Code::NewInstall},
      {"a remembered account's refresh", true, "RefreshAccount", Code::ActiveAccount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Common::TempDirectory device;
    Restart(&device);
    // The account is made before the delay is added, so the held request is the one sent by the
    // run under test.
    if (c.installed) Await(manager->Identify(kAppId, true));
    bed.Host().Store().ClearRequests();
    // Half a second holds the reply back long enough for the manager to be destroyed while its
    // request is pending.
    bed.Host().Faults().Add({"/Identity", c.action, FaultKind::Delay, 0, std::chrono::milliseconds(500)});
    Restart(&device);
    const auto stale = manager->Identify(kAppId, true);
    ASSERT_FALSE(stale.IsCompleted());
    // The game restarts while the reply is held: the manager goes first.
    manager.reset();
    // The request must have reached the host before the next manager starts; otherwise the new
    // run's request could be the one that meets the delay.
    Engine::PumpUntil(loop, [&] {
      if (!Actions().empty()) return true;
      loop.Frame(0.05);
      return false;
    });
    // The next run answers; the late reply has come back by then and resumed nothing.
    Restart(&device);
    const auto fresh = Await(manager->Identify(kAppId, true));
    EXPECT_EQ(fresh.ResultCode, c.code);
    EXPECT_EQ(fresh.ErrorCode, 0);
    // The stale flow never resumed: its caller hears, if at all, that it ended with nothing.
    EXPECT_FALSE(stale.IsCompleted() && stale.Result().ActiveAccount.has_value());
    ASSERT_TRUE(fresh.ActiveAccount.has_value());
    const auto file = *PersistentDataPathStorageDriver::LoadUserAccountStatic(device / "__identity.bin");
    // In the first-run row, a late reply that was still applied could show up here as a second
    // known account.
    ASSERT_EQ(file.KnownUserAccounts.size(), 1U);
    EXPECT_EQ(file.ActiveUserAccount, fresh.ActiveAccount->UserAccountId);
    bed.Host().Faults().Clear();
  }
}

TEST_F(UserAccountManagerTest, AFullDiskWhileSavingTheIdentityFaultsIdentifyAndKeepsTheFile) {
  Install();
  const auto before = File().Serialize();
  // Set after the installation, so the first save succeeds and the one made when the refreshed
  // account is activated fails.
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Empty);
  Restart();
  const auto task = manager->Identify(kAppId, true);
  // `Await` would rethrow the fault, so the loop is pumped by hand and the faulted state is
  // checked first.
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return task.IsCompleted();
  });
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.Result();
    FAIL() << "Identify succeeded";
  } catch (const Common::IOException& error) {
    EXPECT_TRUE(Common::ExceptionUtils::IsHDFull(error));
  }
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Normal);
  // The failed save must not have emptied or cut short the file that was there before.
  EXPECT_EQ(File().Serialize(), before);
}

TEST_F(UserAccountManagerTest, AnEmailMovesThePlayerBetweenDevicesAndARecoveryMailChangesThePassword) {
  const auto first = Install();
  const auto attached = Await(manager->AttachEmail("ada@example.com", "first password"));
  ASSERT_TRUE(attached.Successful);
  EXPECT_EQ(File().KnownUserAccounts[0].Email(), "ada@example.com");

  const auto own = Await(manager->LoginToUserAccount("ada@example.com", "first password"));
  ASSERT_TRUE(own.Successful);
  // Signing in to the account that is already active is not a switch, so the game need not
  // restart.
  EXPECT_FALSE(own.DidSwitchAccounts);

  // A second device starts as a guest of its own, then signs in.
  Common::TempDirectory secondDevice;
  Restart(&secondDevice);
  const auto guest = Identify();
  ASSERT_NE(guest.ActiveAccount->UserAccountId, first.ActiveAccount->UserAccountId);
  const auto wrong = Await(manager->LoginToUserAccount("ada@example.com", "guess"));
  EXPECT_FALSE(wrong.Successful);
  // An unknown address gets the same 1108 at the end of this test, so the code does not tell a
  // wrong password from a missing account.
  EXPECT_EQ(wrong.ErrorCode, 1108);
  EXPECT_EQ(manager->ActiveAccount()->UserAccountId, guest.ActiveAccount->UserAccountId);
  const auto signedIn = Await(manager->LoginToUserAccount("ada@example.com", "first password"));
  ASSERT_TRUE(signedIn.Successful);
  EXPECT_TRUE(signedIn.DidSwitchAccounts);
  EXPECT_EQ(manager->ActiveAccount()->UserAccountId, first.ActiveAccount->UserAccountId);
  EXPECT_EQ(manager->ActiveGameAccount()->GameAccountId, first.ActiveGameAccount->GameAccountId);
  const auto secondFile = PersistentDataPathStorageDriver::LoadUserAccountStatic(secondDevice / "__identity.bin");
  EXPECT_EQ(secondFile->ActiveUserAccount, first.ActiveAccount->UserAccountId);
  // The guest account stays known beside the one signed in to; only the active id moves.
  EXPECT_EQ(secondFile->KnownUserAccounts.size(), 2U);

  const auto reset = Await(manager->SendEmailRecovery("ada@example.com"));
  ASSERT_TRUE(reset.Successful);
  EXPECT_EQ(reset.Hash, "");
  EXPECT_EQ(reset.Token, "");
  const auto mail = bed.Host().Identity().Outbox().back();
  ASSERT_EQ(mail.Kind, "recover");
  // Takes the mail's link apart by position, so the token must be the first argument and the hash
  // the last. With `token=abc&hash=def` the first `&` is at 9, the token is the 9 - 6 = 3
  // characters from 6, and the hash runs from 9 + 6 = 15 to the end.
  const std::string query = mail.Body.substr(mail.Body.find('?') + 1);
  const std::string token = query.substr(6, query.find('&') - 6);
  const std::string hash = query.substr(query.find("&hash=") + 6);
  const auto changed = Await(manager->ChangePasswordWithToken(token, hash, "second password"));
  ASSERT_TRUE(changed.Successful);
  EXPECT_FALSE(changed.DidSwitchAccounts);
  EXPECT_EQ(Await(manager->LoginToUserAccount("ada@example.com", "first password")).ErrorCode, 1108);
  EXPECT_TRUE(Await(manager->LoginToUserAccount("ada@example.com", "second password")).Successful);
  EXPECT_EQ(Await(manager->SendEmailRecovery("nobody@example.com")).ErrorCode, 1108);
}

TEST_F(UserAccountManagerTest, ASignInOnAnotherDeviceLeavesThisOneSignedIn) {
  const auto first = Install();
  ASSERT_TRUE(Await(manager->AttachEmail("bea@example.com", "a password")).Successful);
  Common::TempDirectory secondDevice;
  Restart(&secondDevice);
  Identify();
  ASSERT_TRUE(Await(manager->LoginToUserAccount("bea@example.com", "a password")).Successful);
  // Copied now, because the restart below destroys this manager.
  const std::string secondToken = *manager->UserSessionToken();

  Restart();
  bed.Host().Store().ClearRequests();
  const auto again = Identify();
  EXPECT_EQ(again.ResultCode, Code::ActiveAccount);
  EXPECT_EQ(again.ErrorCode, 0);
  EXPECT_EQ(again.ActiveAccount->UserAccountId, first.ActiveAccount->UserAccountId);
  // Had the other device's sign-in ended this token, the list would read `RefreshAccount`,
  // `Login`, `RefreshAccount`, as in the row for a refused token.
  EXPECT_EQ(Actions(), std::vector<std::string>{"RefreshAccount"}) << "the first device's token still holds";
  EXPECT_NE(again.ActiveAccount->SessionToken, secondToken) << "each device has its own";

  // The same must hold the other way round: the first device's refresh leaves the second one's
  // token valid.
  Restart(&secondDevice);
  bed.Host().Store().ClearRequests();
  EXPECT_EQ(Identify().ErrorCode, 0);
  EXPECT_EQ(Actions(), std::vector<std::string>{"RefreshAccount"});
}

TEST_F(UserAccountManagerTest, AnActivationWithoutAUserTokenChangesNothing) {
  const auto installed = Install();
  const auto before = File().Serialize();
  Engine::TestLogSink sink;
  UserAccount tokenless = *installed.ActiveAccount;
  tokenless.SessionToken.clear();
  // A different id makes it visible in the check below if the manager took this user over despite
  // the missing token.
  tokenless.UserAccountId = 77;
  EXPECT_FALSE(Await(manager->UpdateActiveGameAccount(tokenless, *installed.ActiveGameAccount)));
  EXPECT_EQ(sink.Matching("Tried to update using an invalid session token").size(), 1U);
  EXPECT_EQ(manager->ActiveAccount()->UserAccountId, installed.ActiveAccount->UserAccountId);
  EXPECT_EQ(File().Serialize(), before);
}

// The bodies the manager's operations send, seen by a plain server that refuses them all.
TEST(UserAccountManagerBodiesTest, OperationsSendTheValuesTheManagerWasInitialisedWith) {
  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  // The refusal is in the body of a 200 reply. As no operation succeeds, the manager stays without
  // an active account, which the null session token below relies on.
  server.RespondWith(200, R"({"Successful":false,"ErrorCode":1106})", "application/json");
  Common::HttpRequestManager requests;
  Common::TempDirectory directory;
  UserAccountManager manager(requests, server.BaseUrl(),
                             std::make_unique<PersistentDataPathStorageDriver>(directory.Path()));
  manager.Init(R"({"exp":"a"})", "1.2.3", kAppId);
  // Generic because each operation returns its own result type.
  auto finish = [&](const auto& task) {
    Engine::PumpUntil(loop, [&] {
      loop.Frame(0.05);
      return task.IsCompleted();
    });
    return task.Result();
  };
  // The password drawn for an e-mail given none is a secret from the system's generator.
  const auto attaching = [&manager] {
    // The fixed generator lasts only until the lambda returns, which is when `AttachEmail` first
    // suspends. The password must therefore be drawn before the request is awaited, or the
    // comparison with `FilledGuid` fails.
    const Common::Testing::FixedSystemRandom fixed;
    return manager.AttachEmail("a@b.co", "");
  }();
  EXPECT_EQ(finish(attaching).ErrorCode, 1106);
  EXPECT_FALSE(finish(manager.CreateAccount(kOtherAppId)).Successful);
  const auto refused = finish(manager.SendEmailRecovery("a@b.co"));
  EXPECT_FALSE(refused.Successful);
  EXPECT_EQ(refused.ErrorCode, 1106);
  // Each operation finished before the next began, so the bodies are in call order. Exactly three
  // also shows that a refusal is not retried.
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 3U);
  const auto attach = Common::Json::Deserialize(received[0].body);
  EXPECT_EQ(attach["credentials"]["credentialValue"], Common::Testing::FixedSystemRandom::FilledGuid);
  EXPECT_EQ(attach["appId"], kAppId);
  EXPECT_TRUE(attach["sessionToken"].is_null()) << "no active account yet";
  const auto create = Common::Json::Deserialize(received[1].body);
  EXPECT_EQ(create["appVersion"], "1.2.3");
  EXPECT_EQ(create["experimentState"], R"({"exp":"a"})");
  // The id passed to `CreateAccount` is sent, not the one from `Init`, which the attach request
  // above carries.
  EXPECT_EQ(create["appId"], kOtherAppId);
  EXPECT_THAT(received[2].target, ::testing::StartsWith("/Identity?Action=ResetPassword&"));
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
