/*
 * Tests the Facebook login from the SDK's dialog to the player's profile, and the manager that
 * builds the sign-in bindings. Identity requests go to a local host that records them, while
 * social posts get replies scripted by the test, so counting both shows how far a login went.
 * Logins change the account they run on, so the order of steps within a test matters. The stats,
 * the main HTTP client's settings and the manager's SDK set are global and are put back at the
 * end.
 */
#include "services/social/FacebookBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/HttpClient.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "player/testing/FakeStats.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/UserAccountManager.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/social/testing/SocialLoopbackBed.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::LocalServicesTestBed;

// Must match the AppId written as text in Profile.
constexpr std::int64_t kAppId = 7001;
// The same id stands as FacebookId in the reply made by Connected, so the login and the social
// reply speak of one user.
constexpr const char* kAda = "100000000000101";
const std::vector<std::string> kPermissions = {"public_profile", "user_friends", "email"};

// With 21 and "Bram#0001" this gives
// {"PlayerId":21,"AppId":7001,"ScreenName":"Bram#0001","AvatarUrl":"Avatar:Fox"}.
std::string Profile(std::int64_t id, const std::string& name) {
  return R"({"PlayerId":)" + std::to_string(id) + R"(,"AppId":7001,"ScreenName":")" + name +
         R"(","AvatarUrl":"Avatar:Fox"})";
}

// The social reply of a connect that brings two friends and the Facebook user.
std::string Connected(bool requiresConfirm) {
  return R"({"Successful":true,"ErrorCode":0,"RequiresConfirm":)" + std::string(requiresConfirm ? "true" : "false") +
         R"(,"FBMe":{"FacebookId":100000000000101,"FirstName":"Ada"},"NewProfile":)" + Profile(1, "Ada#0001") +
         R"(,"NewFriends":[)" + Profile(21, "Bram#0001") + "," + Profile(22, "Cleo#0001") + "]}";
}

// One installed device: its account manager against the local services, its
// social manager against scripted replies, the Facebook SDK stand-in signing
// with the host's key, and the analytics counter recorded.
class FacebookBindingsTest : public ::testing::Test {
 public:
  FacebookBindingsTest() {
    Engine::HttpClientSettings settings;
    // The main client has to accept the local host's certificate before NewAccounts sends the
    // first request.
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Game::ServiceLocator::SetStats(&stats);
    // Binary mode keeps the key's bytes exactly as the host stored them.
    std::ifstream in(bed.DataDirectory() / "signin-signing.key", std::ios::binary);
    sdkSettings.signingKey.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    sdkSettings.users = Platform::SignIn::LocalSignInUsers::Load(bed.SeedsDirectory() / "signin.json");
    // The SDK signs in as this user unless a test names another for the next login.
    sdkSettings.loginUserId = kAda;
    sdk = std::make_unique<Platform::SignIn::StandInFacebookSdk>(sdkSettings);
    accounts = NewAccounts(device);
    InitSocialResult result;
    // The starting name "Me#0001" lets a test see whether a connect replaced the profile, since
    // the replies bring "Ada#0001".
    result.Me = PlayerProfile::Parse(Common::Json::Deserialize(Profile(1, "Me#0001")));
    social.social.CreateProfiles().Init(social.social, result);
    social.social.CreateFriends().Init(social.social, {});
    // Forgets the requests made while setting up, so that IdentityActions shows only what a test
    // causes.
    bed.Host().Store().ClearRequests();
  }
  ~FacebookBindingsTest() override {
    // The locator points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    Game::ServiceLocator::SetStats(nullptr);
    Engine::HttpClient::Main().SetSettings({});
  }

  // A manager with a directory of its own acts as a separate device with its own user account.
  std::unique_ptr<Accounts::UserAccountManager> NewAccounts(const Common::TempDirectory& directory) {
    auto manager = std::make_unique<Accounts::UserAccountManager>(
        requests, bed.Host().BaseUrl(), std::make_unique<Accounts::PersistentDataPathStorageDriver>(directory.Path()));
    manager->Init("{}", "1.2.3", kAppId);
    // Identify has to succeed first, because the tests read ActiveAccount without a null check.
    EXPECT_EQ(social.Await(manager->Identify(kAppId, true)).ErrorCode, 0);
    return manager;
  }

  // Each call makes a binding with no kept token, so its first login goes through the dialog
  // again, even though the SDK is shared.
  std::unique_ptr<FacebookBindings> Bindings(Accounts::UserAccountManager* manager) {
    auto bindings = std::make_unique<FacebookBindings>(
        *sdk, FacebookBuildSettings{"1234567890123456", "0123456789abcdef0123456789abcdef", "pellmora", kAppId});
    EXPECT_TRUE(social.Await(bindings->Init(manager, &social.social, false)));
    return bindings;
  }

  std::vector<std::string> IdentityActions() {
    std::vector<std::string> actions;
    for (const auto& request : bed.Host().RecordedRequests()) actions.push_back(request.Action);
    return actions;
  }

  // The expected properties are written out here and not taken from GetStatsProps, so a change
  // there shows up as a failure.
  Game::StatsProperties Counted(std::int32_t error, bool cancelled, bool switched) const {
    return {{Game::StatsProp::auth_provider, std::string("facebook")},
            {Game::StatsProp::error, error},
            {Game::StatsProp::cancelled, cancelled ? 1 : 0},
            {Game::StatsProp::switched_accounts, switched ? 1 : 0}};
  }

  // Members are destroyed in reverse order, so the account manager goes before the request
  // manager, the host and the device directory it was built on.
  SocialLoopbackBed social;
  LocalServicesTestBed bed;
  Common::HttpRequestManager requests;
  Common::TempDirectory device;
  Platform::SignIn::StandInFacebookSettings sdkSettings;
  std::unique_ptr<Platform::SignIn::StandInFacebookSdk> sdk;
  std::unique_ptr<Accounts::UserAccountManager> accounts;
  Game::FakeStats stats;
};

TEST_F(FacebookBindingsTest, SignInCasesAgainstTheLocalServices) {
  // Ada's Facebook user belongs to another account already.
  Common::TempDirectory otherDevice;
  auto other = NewAccounts(otherDevice);
  // Needs no scripted social reply, because Successful speaks of the identity step alone.
  ASSERT_TRUE(social.Await(Bindings(other.get())->Login(kPermissions)).Successful);
  bed.Host().Store().ClearRequests();
  stats.Counts.clear();
  // Counted after the other device's login, which may have posted too; the cases below must add
  // nothing to it.
  const auto socialPosts = social.Posts("/SocialCompressed").size();

  struct Case {
    const char* name;
    bool cancel;
    bool successful;
    bool approved;
    std::int32_t errorCode;
    bool switched;
    std::vector<std::string> identity;
  };
  // The cancelled case comes first because the other one moves this device to another account. A
  // cancelled login reaches no service, while the second makes exactly one identity request.
  const std::vector<Case> cases = {
      {"cancelled", true, false, false, 0, false, {}},
      {"held by another account", false, true, true, 0, true, {"FacebookConnect"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Host().Store().ClearRequests();
    stats.Counts.clear();
    if (c.cancel) sdk->CancelNextLogin();
    // A new binding per case, so that no token kept by an earlier one can skip the dialog.
    auto bindings = Bindings(accounts.get());
    const auto before = accounts->ActiveAccount()->UserAccountId;
    const auto result = social.Await(bindings->Login(kPermissions));
    EXPECT_EQ(result.Successful, c.successful);
    EXPECT_EQ(result.PlayerApproved, c.approved);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
    EXPECT_EQ(result.DidSwitchAccounts, c.switched);
    // Neither a cancelled login nor an account switch may reach the social connect.
    EXPECT_FALSE(result.ConnectResult.has_value());
    EXPECT_EQ(IdentityActions(), c.identity);
    EXPECT_EQ(social.Posts("/SocialCompressed").size(), socialPosts);
    // Exactly one event per login, whether it failed or succeeded.
    ASSERT_EQ(stats.Counts.size(), 1U);
    EXPECT_EQ(stats.Counts[0].Action,
              c.successful ? Game::StatsAction::auth_login_succeeded : Game::StatsAction::auth_login_failed);
    EXPECT_EQ(stats.Counts[0].Properties, Counted(c.errorCode, c.cancel, c.switched));
    EXPECT_EQ(accounts->ActiveAccount()->UserAccountId != before, c.switched);
  }
  // The switch must land on the account that already held Ada's Facebook user, not just on a
  // different one.
  EXPECT_EQ(accounts->ActiveAccount()->UserAccountId, other->ActiveAccount()->UserAccountId);
}

TEST_F(FacebookBindingsTest, ANewFacebookUserAttachesThenConnectsTheProfileAndBringsTheFriends) {
  // The reply must be scripted before the login, since the social connect runs inside it.
  social.Reply({Connected(false)});
  auto bindings = Bindings(accounts.get());
  EXPECT_FALSE(bindings->IsConnected());
  EXPECT_FALSE(bindings->IsLoggedIn());
  const auto active = accounts->ActiveAccount()->UserAccountId;
  const auto result = social.Await(bindings->Login(kPermissions));
  ASSERT_TRUE(result.Successful);
  EXPECT_FALSE(result.DidSwitchAccounts);
  // Nobody held this Facebook user, so it is added to the active account and the device stays
  // where it is.
  EXPECT_EQ(accounts->ActiveAccount()->UserAccountId, active);
  ASSERT_TRUE(result.ConnectResult && result.ConnectResult->Successful);
  EXPECT_TRUE(bindings->IsConnected());
  EXPECT_TRUE(bindings->IsLoggedIn());
  // The name comes from the reply's NewProfile, which shows that finalizing replaced "Me#0001".
  EXPECT_EQ(social.social.Profiles()->Me().ScreenName, "Ada#0001");
  EXPECT_TRUE(social.social.Friends()->IsFriend(21) && social.social.Friends()->IsFriend(22));
  EXPECT_TRUE(social.social.Profiles()->HasPlayerProfileCached(21));
  const auto body = Common::Json::Deserialize(social.Posts("/SocialCompressed").back().body);
  EXPECT_EQ(body.at("Facebook").at("FacebookUserId").get<std::int64_t>(), std::stoll(kAda));
  // Login connects with isConfirmed true, so the first command already carries the confirmation.
  EXPECT_TRUE(body.at("Facebook").at("Confirm").get<bool>());
  EXPECT_EQ(stats.Counts.back().Action, Game::StatsAction::auth_login_succeeded);

  // A later connect reuses the token without the dialog.
  EXPECT_TRUE(social.Await(bindings->Connect(kPermissions, true)).Successful);
  // One dialog for the login and the later connect together.
  EXPECT_EQ(std::count(sdk->Calls().begin(), sdk->Calls().end(), "LogInWithReadPermissions"), 1);
}

TEST_F(FacebookBindingsTest, ARefusedIdentityConnectSendsNoSocialCommand) {
  // The account holds another Facebook user already.
  sdk->AnswerNextLoginWith("100000000000102");
  social.Reply({Connected(false)});
  // Attaches user ...102 to the account, so the next login as Ada meets an account that already
  // has a Facebook user.
  ASSERT_TRUE(social.Await(Bindings(accounts.get())->Login(kPermissions)).Successful);
  const auto posts = social.Posts("/SocialCompressed").size();
  // A second binding is needed: the first would reuse the token of user ...102 and never sign in
  // as Ada.
  const auto result = social.Await(Bindings(accounts.get())->Login(kPermissions));
  EXPECT_FALSE(result.Successful);
  EXPECT_TRUE(result.PlayerApproved);
  // The service's code reaches the result unchanged, and the stats below carry the same number.
  EXPECT_EQ(result.ErrorCode, 1106);
  EXPECT_EQ(social.Posts("/SocialCompressed").size(), posts);
  EXPECT_EQ(stats.Counts.back().Properties, Counted(1106, false, false));
}

TEST_F(FacebookBindingsTest, ConnectRepliesThatAskForConfirmationOrComeLimitedTakeOverAsTheyShould) {
  auto bindings = Bindings(accounts.get());
  social.Reply({Connected(true)});
  // Successful and RequiresConfirm are both true, yet the name, the connection and the friends
  // must stay as they were.
  const auto confirm = social.Await(bindings->Connect(kPermissions, false));
  EXPECT_TRUE(confirm.Successful && confirm.RequiresConfirm);
  EXPECT_EQ(social.social.Profiles()->Me().ScreenName, "Me#0001");
  EXPECT_FALSE(bindings->IsConnected());
  EXPECT_EQ(social.social.Friends()->FriendCount(), 0);

  // A refused social command leaves the approval standing, because the token from the first
  // connect is still kept.
  social.Reply({R"({"Successful":false,"ErrorCode":13005})"});
  const auto refused = social.Await(bindings->Connect(kPermissions, true));
  EXPECT_FALSE(refused.Successful);
  EXPECT_TRUE(refused.PlayerApproved);
  EXPECT_FALSE(bindings->IsConnected());

  // The limited reply carries no Facebook user, so none is recorded.
  social.Reply({Connected(true)});
  // The profile and the token "t" are handed in directly, so no SDK login takes part.
  const auto limited =
      social.Await(bindings->LimitedConnect({kAda, "Ada Brightwater", "Ada", "Brightwater", "", ""}, "t"));
  EXPECT_TRUE(limited.Successful);
  // The scripted reply says true, so this shows that the limited command does not pass the
  // question on.
  EXPECT_FALSE(limited.RequiresConfirm);
  EXPECT_EQ(social.social.Profiles()->Me().ScreenName, "Ada#0001");
  EXPECT_FALSE(bindings->IsConnected());
  // Both friends, 21 and 22, are taken over although the reply asked for confirmation.
  EXPECT_EQ(social.social.Friends()->FriendCount(), 2);
  const auto body = Common::Json::Deserialize(social.Posts("/SocialCompressed").back().body);
  EXPECT_EQ(body.at("FacebookLimited").at("FullName").get<std::string>(), "Ada Brightwater");
}

TEST_F(FacebookBindingsTest, TheSdkInitialisationAndTheInviteDialog) {
  // Affects the SDK made on the next line; the fixture's own was built earlier and still has to
  // initialise below.
  sdkSettings.initSucceeds = false;
  Platform::SignIn::StandInFacebookSdk failing(sdkSettings);
  FacebookBindings broken(failing, {"1234567890123456", "0123456789abcdef0123456789abcdef", "pellmora", kAppId});
  Engine::TestLogSink sink;
  // A failed start must answer false and not leave the caller waiting.
  EXPECT_FALSE(social.Await(broken.Init(accounts.get(), &social.social, false)));
  EXPECT_FALSE(sink.Matching("Failed to Initialize the Facebook SDK").empty());

  auto bindings = Bindings(accounts.get());
  // Bindings has already run Init once, so this second call takes the path for an SDK that is up.
  EXPECT_TRUE(social.Await(bindings->Init(accounts.get(), &social.social, false)));
  // The repeated Init must not start the SDK again.
  EXPECT_EQ(std::count(sdk->Calls().begin(), sdk->Calls().end(), "Init"), 1);
  EXPECT_TRUE(social.Await(bindings->PromptInvite("Come and play")));
  EXPECT_FALSE(sink.Matching("TASK RESOLVED").empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social

namespace Vevidu::Services::Social {
namespace {

TEST_F(FacebookBindingsTest, TheManagerMakesTheBindingsInTurnAndStopsAtAFailure) {
  Platform::SignIn::StandInAppleSettings appleSettings;
  appleSettings.signingKey = sdkSettings.signingKey;
  Platform::SignIn::StandInAppleSignIn apple(appleSettings);
  const FacebookBuildSettings build{"1234567890123456", "0123456789abcdef0123456789abcdef", "pellmora", kAppId};
  struct Case {
    const char* name;
    bool facebookSdk;
    bool facebookInits;
    bool appleSdk;
    bool ready;
    bool hasApple;
    bool hasGoogle;
  };
  // Read across a row, a step that fails or has no SDK stops the ones after it: Facebook, then
  // Apple, then Google. Without the Apple SDK even Google is not made.
  const std::vector<Case> cases = {
      {"every SDK", true, true, true, true, true, true},
      {"the Facebook SDK fails", true, false, true, false, false, false},
      {"no Facebook SDK", false, true, true, false, false, false},
      {"no Apple SDK", true, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so that a failing case does not carry over into the next one or the fixture.
    auto settings = sdkSettings;
    settings.initSucceeds = c.facebookInits;
    Platform::SignIn::StandInFacebookSdk facebook(settings);
    SocialNetworkManager::SetSdks({c.facebookSdk ? &facebook : nullptr, c.appleSdk ? &apple : nullptr, build});
    // Declared after the SDK of this round, so it is destroyed before the SDK its bindings refer
    // to.
    SocialNetworkManager manager;
    EXPECT_EQ(social.Await(manager.Init(social.social, accounts.get(), false)), c.ready);
    // The Facebook binding remains even when its SDK fails to initialise; only a null SDK leaves
    // it out.
    EXPECT_EQ(manager.Facebook() != nullptr, c.facebookSdk);
    EXPECT_EQ(manager.Apple() != nullptr, c.hasApple);
    EXPECT_EQ(manager.Google() != nullptr, c.hasGoogle);
  }
  // The set is static and would otherwise keep pointers to SDKs local to this test.
  SocialNetworkManager::SetSdks({});
}

TEST_F(FacebookBindingsTest, TheManagerCountsAFacebookCredentialAloneAsConnected) {
  SocialNetworkManager::SetSdks({sdk.get(), nullptr, {"1234567890123456", "0123456789abcdef0123456789abcdef", "w", 1}});
  SocialNetworkManager manager;
  social.Await(manager.Init(social.social, accounts.get(), false));
  // Can be emptied as soon as Init is done, because the manager keeps the binding it made.
  SocialNetworkManager::SetSdks({});
  ASSERT_NE(manager.Facebook(), nullptr);
  EXPECT_FALSE(manager.IsConnected(SocialNetwork::Facebook));
  std::optional<std::string> token;
  // Takes a token straight from the SDK, past the binding, so that no social connect follows.
  sdk->LogInWithReadPermissions({}, [&](const auto& r) { token = r.AccessToken->TokenString; });
  Engine::PumpUntil(social.loop, [&] {
    // The SDK answers through a callback, so frames are run until the token has arrived.
    social.loop.Frame(0.05);
    return token.has_value();
  });
  ASSERT_TRUE(social.Await(accounts->LoginWithFacebook(*token, std::stoll(kAda))).Successful);
  // The account now has the credential but the profile records no Facebook user, so the binding
  // says no while the manager says yes.
  EXPECT_FALSE(manager.Facebook()->IsConnected());
  EXPECT_TRUE(manager.IsConnected(SocialNetwork::Facebook));
  // The Facebook credential must not make another network count as connected.
  EXPECT_FALSE(manager.IsConnected(static_cast<SocialNetwork>(1)));
}

}  // namespace
}  // namespace Vevidu::Services::Social
