#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "player/testing/FakeStats.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/AppleBindings.h"
#include "services/social/GoogleBindings.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;

// One installed device against the local services, with the analytics counter recorded.
class SignInBindingsTest : public ::testing::Test {
 public:
  // The order matters: the HTTP client needs the local services' certificate authority file before
  // Identify contacts them, and the account manager must be initialised before it can identify the
  // device.
  SignInBindingsTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Game::ServiceLocator::SetStats(&stats);
    accounts = std::make_unique<Accounts::UserAccountManager>(
        requests, bed.Host().BaseUrl(), std::make_unique<Accounts::PersistentDataPathStorageDriver>(device.Path()));
    accounts->Init("{}", "1.2.3", kAppId);
    // A non-fatal check, since GoogleTest's ASSERT macros cannot be used in a constructor. If
    // identifying fails, the test body still runs.
    EXPECT_EQ(Engine::AwaitNetwork(loop, accounts->Identify(kAppId, true)).ErrorCode, 0);
    bed.Host().Store().ClearRequests();
  }
  // The locator and the main HTTP client outlive the fixture. Without this reset the locator would
  // keep a pointer to the destroyed stats member, and later tests would inherit this bed's
  // certificate file.
  ~SignInBindingsTest() override {
    Game::ServiceLocator::SetStats(nullptr);
    Engine::HttpClient::Main().SetSettings({});
  }

  // Lists the action names in the order the host recorded them, so comparing with an empty list
  // proves that nothing was sent since the last ClearRequests.
  std::vector<std::string> Actions() {
    std::vector<std::string> actions;
    for (const auto& request : bed.Host().RecordedRequests()) actions.push_back(request.Action);
    return actions;
  }

  Platform::SignIn::StandInAppleSettings AppleSettings() const {
    // The key comes from the test bed's own data directory and is read in binary mode, so its
    // bytes arrive unchanged.
    std::ifstream in(bed.DataDirectory() / "signin-signing.key", std::ios::binary);
    Platform::SignIn::StandInAppleSettings settings;
    settings.signingKey.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    settings.users = Platform::SignIn::LocalSignInUsers::Load(bed.SeedsDirectory() / "signin.json");
    return settings;
  }

  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Common::HttpRequestManager requests;
  Common::TempDirectory device;
  // Declared after requests and device, which it is built from, so it is destroyed before them.
  std::unique_ptr<Accounts::UserAccountManager> accounts;
  Game::FakeStats stats;
};

// The cases share one account and must run in this order: the third attaches appleuser0002, and
// that is why the fourth is refused with 1106. Each case gets a new SDK and new bindings, but the
// state on the service carries over.
TEST_F(SignInBindingsTest, AppleSignInSendsTheCodeOnlyWhereSupportedAndTakesTheName) {
  struct Case {
    const char* name;
    bool supported;
    std::string user;
    bool successful;
    std::string fullName;
    std::int32_t appleErrorCode;
    bool didCancel;
    std::int32_t errorCode;
    std::vector<std::string> actions;
  };
  const std::vector<Case> cases = {
      {"unsupported", false, "appleuser0001", false, "", 1003, false, 0, {}},
      {"cancelled", true, "", false, "", 1001, true, 0, {}},
      {"an Apple ID without a name", true, "appleuser0002", true, "", 0, false, 0, {"AppleConnect"}},
      // The account holds an Apple ID now, so the service refuses a second one.
      {"a second Apple ID with a name",
       true,
       "appleuser0001",
       false,
       "Elin Thornbury",
       0,
       false,
       1106,
       {"AppleConnect"}},
  };
  // Taken before the first sign-in, because attaching an Apple ID must keep the player on the same
  // account.
  const auto active = accounts->ActiveAccount()->UserAccountId;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Host().Store().ClearRequests();
    auto settings = AppleSettings();
    settings.supported = c.supported;
    settings.loginUserId = c.user;
    Platform::SignIn::StandInAppleSignIn sdk(settings);
    AppleBindings apple(sdk);
    EXPECT_TRUE(Engine::AwaitNetwork(loop, apple.Init(accounts.get(), nullptr, false)));
    EXPECT_EQ(apple.HasAuthManager(), c.supported);
    const auto result = Engine::AwaitNetwork(loop, apple.Login());
    EXPECT_EQ(result.Successful, c.successful);
    EXPECT_EQ(result.FullName, c.fullName);
    EXPECT_EQ(result.AppleErrorCode, c.appleErrorCode);
    EXPECT_EQ(result.DidCancel, c.didCancel);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
    EXPECT_EQ(Actions(), c.actions);
    // A cancelled login still counts as one SDK call; an unsupported device never gets that far.
    EXPECT_EQ(sdk.LoginCount(), c.supported ? 1 : 0);
    if (c.successful) {
      ASSERT_TRUE(result.NewUserAccount);
      EXPECT_EQ(result.NewUserAccount->UserAccountId, active);
      EXPECT_FALSE(result.DidSwitchAccounts);
    }
  }
  EXPECT_EQ(accounts->ActiveAccount()->UserAccountId, active);
  // The Apple bindings count nothing here, not even for the failed cases, unlike the Google ones
  // below.
  EXPECT_TRUE(stats.Counts.empty());
}

// Support and the user are set as for a login that reaches the SDK, so the null account manager is
// what stops it. It shows as code 1000, with the SDK never asked.
TEST_F(SignInBindingsTest, AnAppleSignInWithoutAnAccountManagerSendsNothing) {
  auto settings = AppleSettings();
  settings.supported = true;
  settings.loginUserId = "appleuser0001";
  Platform::SignIn::StandInAppleSignIn sdk(settings);
  AppleBindings apple(sdk);
  EXPECT_TRUE(Engine::AwaitNetwork(loop, apple.Init(nullptr, nullptr, false)));
  const auto result = Engine::AwaitNetwork(loop, apple.Login());
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.AppleErrorCode, 1000);
  EXPECT_EQ(sdk.LoginCount(), 0);
  EXPECT_TRUE(Actions().empty());
}

TEST_F(SignInBindingsTest, GoogleSignInEndsAtOnceCancelledAndIsCounted) {
  GoogleBindings google;
  EXPECT_TRUE(Engine::AwaitNetwork(loop, google.Init(accounts.get(), nullptr, false)));
  const auto task = google.Login();
  // No frame runs between Login and this check, so the task must already be complete when it is
  // returned.
  ASSERT_TRUE(task.IsCompleted());
  const auto& result = task.Result();
  EXPECT_FALSE(result.Successful);
  EXPECT_TRUE(result.DidCancel);
  EXPECT_EQ(result.ErrorCode, 0);
  EXPECT_FALSE(result.DidSwitchAccounts);
  EXPECT_TRUE(Actions().empty());
  ASSERT_EQ(stats.Counts.size(), 1U);
  EXPECT_EQ(stats.Counts[0].Action, Game::StatsAction::auth_login_failed);
  const Game::StatsProperties expected = {{Game::StatsProp::auth_provider, std::string("google")},
                                          {Game::StatsProp::error, 0},
                                          {Game::StatsProp::cancelled, 1},
                                          {Game::StatsProp::switched_accounts, 0}};
  // The properties are compared as a whole, so an extra one fails the test just as a missing one
  // does.
  EXPECT_EQ(stats.Counts[0].Properties, expected);

  // Without an account manager it is no cancellation, and still counted.
  GoogleBindings unbound;
  EXPECT_TRUE(Engine::AwaitNetwork(loop, unbound.Init(nullptr, nullptr, false)));
  EXPECT_FALSE(Engine::AwaitNetwork(loop, unbound.Login()).DidCancel);
  ASSERT_EQ(stats.Counts.size(), 2U);
  // The property values are variants, and std::get throws if this one is not held as a 32-bit
  // integer.
  EXPECT_EQ(std::get<std::int32_t>(stats.Counts[1].Properties.at(Game::StatsProp::cancelled)), 0);
}

}  // namespace
}  // namespace Vevidu::Services::Social
