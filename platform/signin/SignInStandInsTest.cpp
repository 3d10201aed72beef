#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLoop.h"
#include "platform/signin/LocalSignInUsers.h"
#include "platform/signin/SignInTokenSigner.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "platform/signin/StandInFacebookSdk.h"

namespace Platform::SignIn {
namespace {

constexpr const char* kAda = "100000000000101";
// These have the exact lengths that Init demands, 16 decimal and 32 hexadecimal digits, so a case
// can spoil one of them and keep the other valid.
const std::string kAppId = "1234567890123456";
const std::string kClientToken = "0123456789abcdef0123456789abcdef";

// A key of the test alone, in place of the one the local settings hold.
std::string TestKey() { return "key-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-x"; }

// One Apple user has a name and the other has none, which lets the Apple test reach both a filled
// and an absent FullName. The ids are letters and digits only, as Mint requires of a subject.
LocalSignInUsers Users() {
  LocalSignInUsers users;
  users.FacebookUsers.push_back({kAda, "Ada Brightwater", "Ada", "Brightwater", "ada@example.test", "pic"});
  users.AppleUsers.push_back({"apple1", "Elin", "Thornbury"});
  users.AppleUsers.push_back({"apple2", "", ""});
  return users;
}

TEST(SignInTokenSignerTest, ReadsOnlyUnchangedUnexpiredTokensOfItsProviderAndKey) {
  const SignInTokenSigner signer(TestKey());
  const std::string token = signer.Mint("facebook", "42", 1000);
  EXPECT_EQ(signer.Read("facebook", token, 999), "42");
  // The expiry second itself still counts as valid: a token expiring at 1000 is read at 1000 and
  // refused at 1001, the first case below.
  EXPECT_EQ(signer.Read("facebook", token, 1000), "42");

  std::string changed = token;
  // Overwrites the first character of the subject, so 42 becomes 72 while the MAC is still that of
  // 42. The token keeps its form and fails on the MAC alone.
  changed[changed.find('.') + 1] = '7';
  struct Case {
    const char* name;
    std::string provider;
    std::string token;
    std::int64_t now;
  };
  // Except in the expired case the time is 0, so expiry cannot be the cause of the refusal.
  // Without a MAC, the reader takes "1000" for one, and its 4 characters do not match the 64
  // expected.
  const std::vector<Case> refused = {
      {"expired", "facebook", token, 1001},
      {"another provider", "apple", token, 0},
      {"subject changed", "facebook", changed, 0},
      {"no mac", "facebook", "facebook.42.1000", 0},
      {"empty", "facebook", "", 0},
      {"another key", "facebook", SignInTokenSigner(TestKey() + "2").Mint("facebook", "42", 1000), 0},
  };
  for (const auto& c : refused) EXPECT_FALSE(signer.Read(c.provider, c.token, c.now).has_value()) << c.name;
  // A dot inside the subject would read as a separator, so minting refuses it.
  EXPECT_THROW(signer.Mint("facebook", "4.2", 1), std::invalid_argument);
  EXPECT_THROW(SignInTokenSigner(""), std::invalid_argument);
}

// Settings() returns a fresh value each time, so a test can change one setting without affecting
// another. The loop is a fixture member, so it exists before an SDK made in a test body and
// outlives it.
class StandInFacebookSdkTest : public ::testing::Test {
 protected:
  StandInFacebookSettings Settings() {
    StandInFacebookSettings settings;
    settings.signingKey = TestKey();
    settings.users = Users();
    settings.loginUserId = kAda;
    return settings;
  }

  Engine::TestLoop loop;
};

TEST_F(StandInFacebookSdkTest, InitialisesLaterAndOnlyWithWellFormedIds) {
  struct Case {
    std::string appId;
    std::string clientToken;
    bool initSucceeds;
    bool initialized;
  };
  // The malformed client token has the full 32 characters, so it is refused for its content and
  // not its length. The completion callback runs in all four cases; failure shows only in
  // IsInitialized().
  const std::vector<Case> cases = {{kAppId, kClientToken, true, true},
                                   {"123", kClientToken, true, false},
                                   {kAppId, "not-hex-not-hex-not-hex-not-hex-", true, false},
                                   {kAppId, kClientToken, false, false}};
  for (const auto& c : cases) {
    auto settings = Settings();
    settings.initSucceeds = c.initSucceeds;
    StandInFacebookSdk sdk(settings);
    bool completed = false;
    sdk.Init(c.appId, c.clientToken, nullptr, [&] { completed = true; });
    EXPECT_FALSE(completed);
    loop.Frame();
    EXPECT_TRUE(completed);
    EXPECT_EQ(sdk.IsInitialized(), c.initialized) << c.appId << " " << c.clientToken;
  }
}

TEST_F(StandInFacebookSdkTest, LoginsHandOutVerifiableTokensOrCancel) {
  const auto settings = Settings();
  StandInFacebookSdk sdk(settings);
  const SignInTokenSigner signer(settings.signingKey);

  std::vector<FacebookLoginResult> results;
  const auto keep = [&](const FacebookLoginResult& result) { results.push_back(result); };
  // A scripted answer goes before loginUserId and is spent by one login, so the login after this
  // one falls back to Ada.
  sdk.CancelNextLogin();
  sdk.LogInWithReadPermissions({"public_profile"}, keep);
  loop.Frame();
  ASSERT_EQ(results.size(), 1U);
  EXPECT_TRUE(results[0].Cancelled);
  EXPECT_FALSE(sdk.IsLoggedIn());
  EXPECT_FALSE(sdk.CurrentAccessToken().has_value());

  sdk.LogInWithReadPermissions({"public_profile"}, keep);
  // Still one result: the second answer waits for the frame.
  EXPECT_EQ(results.size(), 1U);
  loop.Frame();
  ASSERT_EQ(results.size(), 2U);
  ASSERT_TRUE(sdk.IsLoggedIn() && sdk.CurrentAccessToken());
  EXPECT_EQ(sdk.CurrentAccessToken()->UserId, kAda);
  EXPECT_EQ(signer.Read("facebook", sdk.CurrentAccessToken()->TokenString, 0), kAda);
  // A classic login sets the access token and leaves the profile alone; the limited login below is
  // what fills it.
  EXPECT_FALSE(sdk.CurrentProfile().has_value());

  sdk.LogInWithLimitedTracking({"public_profile"}, "word1234567890123456", keep);
  loop.Frame();
  ASSERT_EQ(results.size(), 3U);
  ASSERT_TRUE(results[2].AuthenticationToken);
  EXPECT_EQ(results[2].AuthenticationToken->Nonce, "word1234567890123456");
  EXPECT_EQ(signer.Read("facebooklimited", results[2].AuthenticationToken->TokenString, 0), kAda);
  // The limited token is minted under a provider name of its own, so the same signer refuses it as
  // a classic token although the MAC is good.
  EXPECT_FALSE(signer.Read("facebook", results[2].AuthenticationToken->TokenString, 0).has_value());
  ASSERT_TRUE(sdk.CurrentProfile());
  EXPECT_EQ(sdk.CurrentProfile()->Name, "Ada Brightwater");

  std::string raw;
  // No frame is run before the check, because the app request answers inside the call.
  sdk.AppRequest("Play with me", [&](const std::string& text) { raw = text; });
  EXPECT_FALSE(raw.empty());
}

TEST(StandInAppleSignInTest, UnsupportedByDefaultAndSwitchedOnAnswersWithACodeAndTheName) {
  Engine::TestLoop loop;
  struct Case {
    bool supported;
    std::string user;
    bool success;
    int error;
    bool hasName;
  };
  // Missing support outweighs a configured user: the first case names apple1 and still ends in
  // 1003. With support on, apple2 signs in without a name, and an empty user is a cancellation,
  // 1001.
  const std::vector<Case> cases = {{false, "apple1", false, 1003, false},
                                   {true, "apple1", true, 0, true},
                                   {true, "apple2", true, 0, false},
                                   {true, "", false, 1001, false}};
  for (const auto& c : cases) {
    StandInAppleSettings settings;
    settings.signingKey = TestKey();
    settings.users = Users();
    settings.supported = c.supported;
    settings.loginUserId = c.user;
    StandInAppleSignIn apple(settings);
    EXPECT_EQ(apple.IsCurrentPlatformSupported(), c.supported);
    std::optional<AppleCredential> credential;
    std::optional<AppleError> error;
    apple.LoginWithAppleId([&](const AppleCredential& got) { credential = got; },
                           [&](const AppleError& got) { error = got; });
    loop.Frame();
    // This must be an assertion that ends the test, since the success branch dereferences the
    // credential.
    ASSERT_EQ(credential.has_value(), c.success) << c.user;
    if (c.success) {
      const std::string code(credential->AuthorizationCode.begin(), credential->AuthorizationCode.end());
      EXPECT_EQ(SignInTokenSigner(settings.signingKey).Read("apple", code, 0), c.user);
      EXPECT_EQ(credential->FullName.has_value(), c.hasName);
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->AuthorizationErrorCode, c.error);
    }
  }
}

TEST(LocalSignInUsersTest, TheSeedsLoadWithFriendshipsBothWays) {
  // The path is formed by joining adjacent string literals, so the build has to define
  // VEVIDU_SERVICE_SEEDS as a quoted string.
  const auto users = LocalSignInUsers::Load(VEVIDU_SERVICE_SEEDS "/signin.json");
  ASSERT_NE(users.FindFacebookUser("100000000000101"), nullptr);
  EXPECT_EQ(users.FindFacebookUser("1"), nullptr);
  // The comparison depends on order, which follows the order of the pairs in the seed file.
  EXPECT_EQ(users.FacebookFriendsOf("100000000000101"),
            (std::vector<std::string>{"100000000000102", "100000000000103"}));
  EXPECT_EQ(users.FacebookFriendsOf("100000000000104"), std::vector<std::string>{"100000000000102"});
  EXPECT_THROW(LocalSignInUsers::Load(VEVIDU_SERVICE_SEEDS "/missing.json"), std::runtime_error);
}

}  // namespace
}  // namespace Platform::SignIn
