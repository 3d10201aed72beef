// The social connect to Facebook against the local services: players whose
// Facebook SDK stand-ins answer with the seeded Facebook users, whose
// friendships become friends of the players connected to them.

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/signin/SignInTokenSigner.h"
#include "platform/signin/StandInFacebookSdk.h"
#include "services/social/FacebookBindings.h"
#include "services/social/FacebookConnectCommand.h"
#include "services/social/FacebookLimitedSocialConnectCommand.h"
#include "services/social/FriendManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialConnectResponse.h"
#include "services/social/SocialErrorCodes.h"
#include "services/social/testing/LocalSocialPlayers.h"

namespace Vevidu::Services::Social {
namespace {

// Seeded friendships: Ada with Bram and Cleo, Bram with Dov.
constexpr const char* kAda = "100000000000101";
constexpr const char* kBram = "100000000000102";
constexpr const char* kCleo = "100000000000103";
constexpr const char* kDov = "100000000000104";

// Each test builds its players with `NewDevice`, connects them with `Connect`, then compares two
// views: what the client's managers hold, and what the service answers when asked again. Calls are
// awaited through `local`, which all devices of a test share.
class SocialNetworkConnectTest : public ::testing::Test {
 protected:
  // A new player with a Facebook SDK that logs in as `facebookUser`, and its binding.
  struct Device {
    // The binding is made over the SDK and the player's social manager, so it stands last and is
    // destroyed first. Held by pointer, all three keep their addresses when the device is moved.
    std::unique_ptr<LocalSocialPlayers::Player> Player;
    std::unique_ptr<Platform::SignIn::StandInFacebookSdk> Sdk;
    std::unique_ptr<FacebookBindings> Facebook;
  };

  std::string Key() const {
    std::ifstream in(local.services.DataDirectory() / "signin-signing.key", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  Device NewDevice(const std::string& facebookUser) {
    Device device;
    device.Player = local.NewPlayer();
    // The friend manager is made here with an empty list, so friends found later come from the
    // connects.
    device.Player->Social->CreateFriends().Init(*device.Player->Social, {});
    Platform::SignIn::StandInFacebookSettings settings;
    settings.signingKey = Key();
    settings.users = Platform::SignIn::LocalSignInUsers::Load(local.services.SeedsDirectory() / "signin.json");
    settings.loginUserId = facebookUser;
    device.Sdk = std::make_unique<Platform::SignIn::StandInFacebookSdk>(settings);
    device.Facebook = std::make_unique<FacebookBindings>(
        *device.Sdk, FacebookBuildSettings{"1234567890123456", "0123456789abcdef0123456789abcdef", "pellmora",
                                           LocalSocialPlayers::AppId});
    // No account manager is given, and the build does not count as a simulator one. EXPECT is used
    // because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(local.Await(device.Facebook->Init(nullptr, device.Player->Social.get(), false)));
    return device;
  }

  // With `confirmed` false, a Facebook user already held by another player only brings back a
  // question; with true it is moved to this device's player.
  FacebookConnectResult Connect(Device& device, bool confirmed) {
    return local.Await(device.Facebook->Connect({"public_profile", "user_friends", "email"}, confirmed));
  }

  // The player's own profile as the service's initial reply gives it now.
  std::shared_ptr<PlayerProfile> AsTheServiceHasIt(Device& device) {
    // Posts the command alone, without `SocialManager::Init`, so the reply is read without making
    // the client's managers anew or changing what they hold.
    InitSocialCommand command;
    const auto result = local.Await(device.Player->Social->PostCommand(command));
    EXPECT_TRUE(result.Successful);
    const auto init = result.ResponseAs<InitSocialResponse>();
    return init ? init->MyProfile : nullptr;
  }
  std::vector<std::int64_t> FriendsAsTheServiceHasThem(Device& device) {
    InitSocialCommand command;
    const auto init = local.Await(device.Player->Social->PostCommand(command)).ResponseAs<InitSocialResponse>();
    std::vector<std::int64_t> ids;
    // A reply that cannot be read gives an empty list, the same as a player without friends;
    // `PostCommand` alone does not fail the test here.
    if (init) {
      for (const auto& profile : init->Friends) ids.push_back(profile->PlayerId);
    }
    return ids;
  }

  // Each level of the settings may be absent, and 0 then stands for "no Facebook user". A null
  // profile also gives 0, so the result of `AsTheServiceHasIt` can be passed on directly.
  static std::int64_t FacebookIdOf(const PlayerProfile* profile) {
    return profile != nullptr && profile->SNSettings && profile->SNSettings->Facebook
               ? profile->SNSettings->Facebook->FacebookId
               : 0;
  }
  // The client's own view, from its profile manager, as opposed to the service's.
  static std::int64_t FacebookIdOf(Device& device) { return FacebookIdOf(&device.Player->Social->Profiles()->Me()); }

  // A member of the fixture, so it outlives the devices, which are locals of the test bodies.
  LocalSocialPlayers local;
};

TEST_F(SocialNetworkConnectTest, AConfirmedConnectSetsTheFacebookUserAndAddsTheConnectedFriends) {
  // Bram and Cleo are not friends in the seeds, so connecting them first links nobody. Ada, friend
  // of both, then finds exactly two; Dov has no player here and must not appear.
  Device bram = NewDevice(kBram);
  Device cleo = NewDevice(kCleo);
  ASSERT_TRUE(Connect(bram, true).Successful);
  ASSERT_TRUE(Connect(cleo, true).Successful);
  EXPECT_EQ(bram.Player->Social->Friends()->FriendCount(), 0) << "none of Bram's Facebook friends plays yet";

  Device ada = NewDevice(kAda);
  const auto result = Connect(ada, true);
  ASSERT_TRUE(result.Successful);
  EXPECT_FALSE(result.RequiresConfirm);
  ASSERT_TRUE(result.Me);
  EXPECT_EQ(result.Me->FirstName, "Ada");
  EXPECT_EQ(FacebookIdOf(ada), std::stoll(kAda));
  EXPECT_TRUE(ada.Facebook->IsConnected());
  for (const Device* other : {&bram, &cleo}) {
    const std::int64_t id = other->Player->Id;
    EXPECT_TRUE(result.NewFriends.contains(id));
    EXPECT_TRUE(ada.Player->Social->Friends()->IsFriend(id));
    EXPECT_TRUE(ada.Player->Social->Profiles()->HasPlayerProfileCached(id));
  }
  EXPECT_EQ(result.NewFriends.size(), 2U);
  // The service keeps both: the Facebook user on the profile, the friendship on both sides.
  EXPECT_EQ(FacebookIdOf(AsTheServiceHasIt(ada).get()), std::stoll(kAda));
  // Bram's client did nothing after Ada connected, so the service is asked. His list holds Ada
  // alone, because Dov, his other Facebook friend, has no player.
  EXPECT_EQ(FriendsAsTheServiceHasThem(bram), std::vector<std::int64_t>{ada.Player->Id});
}

TEST_F(SocialNetworkConnectTest, AConnectThatNeedsConfirmationChangesNothingUntilConfirmed) {
  Device holder = NewDevice(kAda);
  Device friendOfAda = NewDevice(kBram);
  ASSERT_TRUE(Connect(holder, true).Successful);
  ASSERT_TRUE(Connect(friendOfAda, true).Successful);

  // A second player logs in as the Facebook user that `holder` already has, which is what makes
  // the service ask.
  Device taker = NewDevice(kAda);
  const std::string nameBefore = taker.Player->Social->Profiles()->Me().ScreenName;
  const auto asked = Connect(taker, false);
  EXPECT_TRUE(asked.Successful);
  EXPECT_TRUE(asked.RequiresConfirm);
  ASSERT_NE(asked.ExistingUser, nullptr);
  EXPECT_EQ(asked.ExistingUser->PlayerId, holder.Player->Id);
  // From here the unconfirmed connect must leave no trace: first on the taker's client (name,
  // Facebook user, friends), then at the service for both players.
  EXPECT_EQ(taker.Player->Social->Profiles()->Me().ScreenName, nameBefore);
  EXPECT_EQ(FacebookIdOf(taker), 0);
  EXPECT_EQ(taker.Player->Social->Friends()->FriendCount(), 0);
  EXPECT_EQ(FacebookIdOf(AsTheServiceHasIt(holder).get()), std::stoll(kAda));
  EXPECT_EQ(FacebookIdOf(AsTheServiceHasIt(taker).get()), 0);
  EXPECT_TRUE(FriendsAsTheServiceHasThem(taker).empty());

  // Confirmed, the Facebook user moves to the taker.
  const auto confirmed = Connect(taker, true);
  ASSERT_TRUE(confirmed.Successful);
  EXPECT_FALSE(confirmed.RequiresConfirm);
  EXPECT_EQ(FacebookIdOf(taker), std::stoll(kAda));
  EXPECT_TRUE(taker.Player->Social->Friends()->IsFriend(friendOfAda.Player->Id));
  // The user is moved, not shared: the former holder has none left at the service.
  EXPECT_EQ(FacebookIdOf(AsTheServiceHasIt(holder).get()), 0);
}

TEST_F(SocialNetworkConnectTest, ALimitedConnectBringsTheFriendsButRecordsNoFacebookUser) {
  Device bram = NewDevice(kBram);
  ASSERT_TRUE(Connect(bram, true).Successful);
  // Dov's only seeded friend is Bram, who is connected above, so one friend is expected.
  Device dov = NewDevice(kDov);
  std::optional<std::string> token;
  dov.Sdk->LogInWithLimitedTracking({"public_profile"}, "pellmora7001", [&](const auto& login) {
    if (login.AuthenticationToken) token = login.AuthenticationToken->TokenString;
  });
  // The login callback writes to `token` by reference, so the loop is run frame by frame until it
  // has answered.
  Engine::PumpUntil(local.loop, [&] {
    local.loop.Frame(0.05);
    return token.has_value();
  });
  // Both values are dereferenced below, so the test must stop here if either is absent.
  ASSERT_TRUE(token && dov.Sdk->CurrentProfile());
  const auto result = local.Await(dov.Facebook->LimitedConnect(*dov.Sdk->CurrentProfile(), *token));
  ASSERT_TRUE(result.Successful);
  // This is the difference from the classic connect: friends arrive, but no new own profile comes
  // back.
  EXPECT_FALSE(result.Me.has_value());
  EXPECT_EQ(FacebookIdOf(dov), 0);
  EXPECT_FALSE(dov.Facebook->IsConnected());
  EXPECT_TRUE(dov.Player->Social->Friends()->IsFriend(bram.Player->Id));
}

TEST_F(SocialNetworkConnectTest, TheServiceRefusesWhatItCannotConnect) {
  Device ada = NewDevice(kAda);
  ASSERT_TRUE(Connect(ada, true).Successful);
  Device bram = NewDevice(kBram);
  const Platform::SignIn::SignInTokenSigner signer(Key());
  // Ten minutes ahead, so these tokens stay valid throughout the test. The expired case uses 1
  // instead, one second into 1970.
  const std::int64_t later = std::time(nullptr) + 600;
  const std::string bramsToken = signer.Mint("facebook", kBram, later);
  std::string changed = bramsToken;
  // Overwrites the character after the first dot with '9' and keeps the rest, giving a token
  // altered after it was signed.
  changed[changed.find('.') + 1] = '9';
  struct Case {
    const char* name;
    Device* device;
    std::string token;
    std::int64_t facebookUserId;
    bool limited;
    std::int32_t errorCode;
  };
  // Each row is meant to fail for one reason. Ada's tokens are valid, so her rows meet the
  // existing connection; in "another user's token" a valid token for Cleo is sent with Bram's id.
  const std::vector<Case> cases = {
      {"the profile is connected already", &ada, signer.Mint("facebook", kAda, later), std::stoll(kAda), false,
       SocialErrorCodes::SocialConnectAlreadyConnected},
      {"a token changed on the way", &bram, changed, std::stoll(kBram), false, 1002},
      {"another user's token", &bram, signer.Mint("facebook", kCleo, later), std::stoll(kBram), false, 1002},
      {"a limited token in the classic form", &bram, signer.Mint("facebooklimited", kBram, later), std::stoll(kBram),
       false, 1002},
      {"an expired token", &bram, signer.Mint("facebook", kBram, 1), std::stoll(kBram), false, 1002},
      {"a user the network does not know", &bram, signer.Mint("facebook", "1", later), 1, false, 1002},
      {"a limited connect of a connected profile", &ada, signer.Mint("facebooklimited", kAda, later), std::stoll(kAda),
       true, SocialErrorCodes::SocialConnectAlreadyConnected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SocialCommandResult result;
    // The commands are posted directly, not through the binding, so that token and user id can be
    // chosen to disagree.
    if (c.limited) {
      FacebookLimitedSocialConnectCommand command;
      command.Token = c.token;
      command.FacebookUserId = c.facebookUserId;
      result = local.Await(c.device->Player->Social->PostCommand(command));
    } else {
      FacebookConnectCommand command;
      command.Token = c.token;
      command.FacebookUserId = c.facebookUserId;
      // Confirmed in advance, so a row cannot end as a successful request for confirmation instead
      // of a refusal.
      command.Confirmed = true;
      result = local.Await(c.device->Player->Social->PostCommand(command));
    }
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, c.errorCode);
  }
  // After all rows the service's records are as before: Bram gained no Facebook user and Ada kept
  // hers.
  EXPECT_EQ(FacebookIdOf(AsTheServiceHasIt(bram).get()), 0);
  EXPECT_EQ(FacebookIdOf(AsTheServiceHasIt(ada).get()), std::stoll(kAda));
}

}  // namespace
}  // namespace Vevidu::Services::Social
