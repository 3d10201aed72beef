#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "platform/signin/SignInTokenSigner.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "platform/signin/StandInFacebookSdk.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/UserAccountManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Accounts {
namespace {

using Platform::SignIn::LocalSignInUsers;
using Platform::SignIn::SignInTokenSigner;
using Platform::SignIn::StandInFacebookSdk;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;
constexpr const char* kAda = "100000000000101";
constexpr const char* kBram = "100000000000102";

// A file that cannot be opened reads as an empty string, with no error raised here.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One device: its account manager and identity file.
struct Device {
  // Declared before the manager so that it is destroyed after it: the manager's storage driver
  // works in this directory.
  Common::TempDirectory directory;
  std::unique_ptr<UserAccountManager> manager;

  std::string File() const { return ReadAll(directory / "__identity.bin"); }
};

// Devices against the local services; the Facebook SDK stand-in signs its
// tokens with the key the host made, as the local settings would hold it.
class AccountConnectTest : public ::testing::Test {
 public:
  AccountConnectTest() {
    Engine::HttpClientSettings settings;
    // The client has to know the host's certificate authority before a device sends its first
    // request.
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    // The bed is a member, so it is constructed before this body runs and its data directory can
    // be read here.
    key = ReadAll(bed.DataDirectory() / "signin-signing.key");
    Platform::SignIn::StandInFacebookSettings facebookSettings;
    facebookSettings.signingKey = key;
    facebookSettings.users = LocalSignInUsers::Load(bed.SeedsDirectory() / "signin.json");
    facebook = std::make_unique<StandInFacebookSdk>(facebookSettings);
  }
  // The client is shared by the whole process, so its settings are put back to defaults for
  // whatever test runs next.
  ~AccountConnectTest() override { Engine::HttpClient::Main().SetSettings({}); }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    // The predicate tests for completion first and only then runs a frame, so a task that is
    // already complete costs no frame.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // A new device; `install` runs its first identify, which makes an anonymous account.
  std::unique_ptr<Device> NewDevice(bool install = true) {
    auto device = std::make_unique<Device>();
    device->manager = std::make_unique<UserAccountManager>(
        requests, bed.Host().BaseUrl(), std::make_unique<PersistentDataPathStorageDriver>(device->directory.Path()));
    device->manager->Init("{}", "1.2.3", kAppId);
    // With install false the device is left without an active account, the state that some tests
    // connect from.
    if (install) {
      EXPECT_EQ(Await(device->manager->Identify(kAppId, true)).ErrorCode, 0);
    }
    return device;
  }

  // The classic Facebook login of `user` in the SDK stand-in.
  Platform::SignIn::FacebookAccessToken FacebookToken(const std::string& user) {
    // The answer has to be set before the login that uses it.
    facebook->AnswerNextLoginWith(user);
    std::optional<Platform::SignIn::FacebookAccessToken> token;
    facebook->LogInWithReadPermissions({"public_profile"}, [&](const auto& result) { token = result.AccessToken; });
    // The callback writes to a local through a reference, so the loop is pumped here until it has
    // run.
    Engine::PumpUntil(loop, [&] {
      loop.Frame(0.05);
      return token.has_value();
    });
    return *token;
  }

  FacebookConnectUserAccountResult ConnectFacebook(Device& device, const std::string& user) {
    const auto token = FacebookToken(user);
    // The SDK gives the user id as decimal text, while the connect call takes a number.
    return Await(device.manager->LoginWithFacebook(token.TokenString, std::stoll(token.UserId)));
  }

  // Members are destroyed in reverse order: the request manager goes before the host it talks to,
  // and the loop goes last.
  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Common::HttpRequestManager requests;
  std::string key;
  std::unique_ptr<StandInFacebookSdk> facebook;
};

// False both when the account has no Facebook credential and when its first one belongs to another
// user.
bool HoldsFacebook(const UserAccount& account, const std::string& user) {
  const auto* credential = account.GetFirstCredential(UserAccountCredentialType::FacebookCredentials);
  return credential != nullptr && credential->CredentialKey == user;
}

TEST_F(AccountConnectTest, ANewFacebookUserAttachesToTheActiveAccount) {
  auto device = NewDevice();
  // A copy, because the connect changes the active account and the check below needs the earlier
  // id.
  const auto before = *device->manager->ActiveAccount();
  const auto result = ConnectFacebook(*device, kAda);
  ASSERT_TRUE(result.Successful);
  EXPECT_FALSE(result.DidSwitchAccounts);
  EXPECT_FALSE(result.IsNewAccount);
  ASSERT_TRUE(result.UpdatedUserAccount && result.NewGameAccount);
  EXPECT_EQ(device->manager->ActiveAccount()->UserAccountId, before.UserAccountId);
  EXPECT_TRUE(HoldsFacebook(*device->manager->ActiveAccount(), kAda));
  // Read back from disk, which shows that the connect was saved and not just held in memory.
  const auto file = PersistentDataPathStorageDriver::LoadUserAccountStatic(device->directory / "__identity.bin");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ActiveUserAccount, before.UserAccountId);
  EXPECT_TRUE(HoldsFacebook(file->KnownUserAccounts.at(0), kAda));
}

TEST_F(AccountConnectTest, AFacebookUserHeldByAnotherAccountMovesTheDeviceThere) {
  auto first = NewDevice();
  ASSERT_TRUE(ConnectFacebook(*first, kAda).Successful);
  const auto holder = *first->manager->ActiveAccount();
  const auto holderGame = *first->manager->ActiveGameAccount();

  // The first identify gives this device an anonymous account of its own, so the connect has an
  // account to switch away from.
  auto second = NewDevice();
  const auto left = *second->manager->ActiveAccount();
  const auto result = ConnectFacebook(*second, kAda);
  ASSERT_TRUE(result.Successful);
  EXPECT_TRUE(result.DidSwitchAccounts);
  EXPECT_FALSE(result.IsNewAccount);
  EXPECT_EQ(second->manager->ActiveAccount()->UserAccountId, holder.UserAccountId);
  EXPECT_EQ(second->manager->ActiveGameAccount()->GameAccountId, holderGame.GameAccountId);
  // Rules out that both devices shared one account from the start, which would make the checks
  // above pass without a switch.
  EXPECT_NE(second->manager->ActiveAccount()->UserAccountId, left.UserAccountId);
  const auto file = PersistentDataPathStorageDriver::LoadUserAccountStatic(second->directory / "__identity.bin");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ActiveUserAccount, holder.UserAccountId);
  EXPECT_EQ(*file->ActiveGameAccountFor(kAppId), holderGame.GameAccountId);

  // A device without any account is signed in to the holder as well.
  auto fresh = NewDevice(false);
  const auto again = ConnectFacebook(*fresh, kAda);
  ASSERT_TRUE(again.Successful);
  // Going from no account to one counts as a switch as well.
  EXPECT_TRUE(again.DidSwitchAccounts);
  EXPECT_EQ(fresh->manager->ActiveAccount()->UserAccountId, holder.UserAccountId);
}

TEST_F(AccountConnectTest, ACredentialOfNoAccountMakesANewOneOnADeviceWithoutAnAccount) {
  auto device = NewDevice(false);
  // This test has its own services and no earlier connect used kBram, so no account holds the
  // credential yet.
  const auto result = ConnectFacebook(*device, kBram);
  ASSERT_TRUE(result.Successful);
  EXPECT_TRUE(result.IsNewAccount);
  EXPECT_TRUE(result.DidSwitchAccounts);
  ASSERT_TRUE(device->manager->ActiveAccount() && device->manager->ActiveGameAccount());
  EXPECT_TRUE(HoldsFacebook(*device->manager->ActiveAccount(), kBram));
}

TEST_F(AccountConnectTest, ARefusedOrFailedConnectChangesNeitherTheAccountsNorTheFile) {
  auto device = NewDevice();
  // The account must already hold kAda: that is what makes connecting kBram a conflict in the
  // first case.
  ASSERT_TRUE(ConnectFacebook(*device, kAda).Successful);
  const auto account = *device->manager->ActiveAccount();
  const auto game = *device->manager->ActiveGameAccount();
  // Taken after the successful connect, so the cases are compared with a file that already holds a
  // Facebook credential.
  const std::string file = device->File();
  const auto bram = FacebookToken(kBram);
  // The suffix gives a different key, so its tokens have the right form but a signature that does
  // not match.
  const SignInTokenSigner otherKey(key + "-not-the-settings");

  struct Case {
    const char* name;
    std::optional<FaultRule> fault;
    std::string token;
    std::int64_t fbid;
    std::int32_t errorCode;
  };
  // The codes separate the causes: 1106 for a conflicting credential, 1001 for a failed HTTP
  // status, 1002 for a refused token and 1003 for a reply that is not JSON. In the fourth case the
  // token is valid for kBram but is sent with kAda's id.
  const std::vector<Case> cases = {
      {"a second Facebook user on the account", std::nullopt, bram.TokenString, std::stoll(kBram), 1106},
      {"answered 500", FaultRule{"/Identity", "FacebookConnect", FaultKind::Status, 500, {}, FaultRule::Always},
       bram.TokenString, std::stoll(kBram), 1001},
      {"a token signed with another key", std::nullopt, otherKey.Mint("facebook", kBram, 4102444800), std::stoll(kBram),
       1002},
      {"a token of another user id", std::nullopt, bram.TokenString, std::stoll(kAda), 1002},
      {"an unreadable reply", FaultRule{"/Identity", "FacebookConnect", FaultKind::NotJson}, bram.TokenString,
       std::stoll(kBram), 1003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one host, and a rule set to Always would otherwise carry over into the next
    // case.
    bed.Host().Faults().Clear();
    if (c.fault) bed.Host().Faults().Add(*c.fault);
    const auto result = Await(device->manager->LoginWithFacebook(c.token, c.fbid));
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
    EXPECT_FALSE(result.DidSwitchAccounts);
    EXPECT_EQ(device->manager->ActiveAccount()->UserAccountId, account.UserAccountId);
    // The session token is compared too, since it could be replaced while the account id stays the
    // same.
    EXPECT_EQ(device->manager->ActiveAccount()->SessionToken, account.SessionToken);
    EXPECT_EQ(device->manager->ActiveGameAccount()->GameAccountId, game.GameAccountId);
    EXPECT_EQ(device->File(), file);
  }
  bed.Host().Faults().Clear();
}

TEST_F(AccountConnectTest, TheOtherNetworksAttachTheirOwnCredentialType) {
  const SignInTokenSigner signer(key);
  const std::int64_t expires = 4102444800;
  auto device = NewDevice();

  facebook->AnswerNextLoginWith(kAda);
  std::optional<Platform::SignIn::FacebookAuthenticationToken> limited;
  facebook->LogInWithLimitedTracking({"public_profile"}, "nonce",
                                     [&](const auto& r) { limited = r.AuthenticationToken; });
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return limited.has_value();
  });
  // A classic token is no limited one.
  EXPECT_EQ(
      Await(device->manager->LoginWithFacebookLimited(FacebookToken(kAda).TokenString, std::stoll(kAda))).ErrorCode,
      1002);
  // The callback copied the limited token out, so the classic login made in between does not
  // replace it.
  EXPECT_TRUE(Await(device->manager->LoginWithFacebookLimited(limited->TokenString, std::stoll(kAda))).Successful);

  Platform::SignIn::StandInAppleSettings appleSettings;
  appleSettings.signingKey = key;
  appleSettings.users = LocalSignInUsers::Load(bed.SeedsDirectory() / "signin.json");
  appleSettings.supported = true;
  appleSettings.loginUserId = "appleuser0001";
  Platform::SignIn::StandInAppleSignIn apple(appleSettings);
  // The authorization code arrives as bytes and is kept as text for the connect call. The failure
  // handler does nothing, so a failed login would leave this empty.
  std::optional<std::string> code;
  apple.LoginWithAppleId(
      [&](const auto& c) { code = std::string(c.AuthorizationCode.begin(), c.AuthorizationCode.end()); },
      [](const auto&) {});
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return code.has_value();
  });
  EXPECT_TRUE(Await(device->manager->ConnectWithApple(*code)).Successful);
  const auto google = Await(device->manager->ConnectWithGoogle(signer.Mint("google", "googleuser1", expires), "code"));
  EXPECT_TRUE(google.Successful);

  // Read after the last connect: one account must now hold the Facebook, Apple and Google
  // credentials together, so a later connect may not push out an earlier one.
  const auto& account = *device->manager->ActiveAccount();
  EXPECT_TRUE(HoldsFacebook(account, kAda));
  const auto* appleCredential = account.GetFirstCredential(UserAccountCredentialType::AppleCredentials);
  ASSERT_NE(appleCredential, nullptr);
  EXPECT_EQ(appleCredential->CredentialKey, "appleuser0001");
  EXPECT_NE(account.GetFirstCredential(UserAccountCredentialType::GoogleCredentials), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
