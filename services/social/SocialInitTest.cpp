// The social initialisation over a loopback server that answers scripted
// replies: what the initial reply decides, the locale it sends, offline mode.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/device/Files.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "services/social/BotManager.h"
#include "services/social/FriendManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/events/EventManager.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/liveops/LiveOpsManager.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

// The player is 41 and the friend 42 throughout, both in app 5, the app id that the tests pass to
// Init.
constexpr const char* ValidMe = R"({"PlayerId":41,"AppId":5,"ScreenName":"Me#41","AvatarUrl":"Avatar:Cat"})";
constexpr const char* ValidFriend = R"({"PlayerId":42,"AppId":5,"ScreenName":"Pal#42","AvatarUrl":"Avatar:Dog"})";

// Preferences that report one given locale. An empty string is allowed and lets a test reach the
// fallback.
class FixedLocale : public Game::IPlayerPreferencesManager {
 public:
  explicit FixedLocale(std::string locale) : locale_(std::move(locale)) {}
  std::string Locale() const override { return locale_; }

 private:
  std::string locale_;
};

// Every sub-manager slot, present or not, in the initialisation's order.
struct Slots {
  bool profiles, images, leaderboards, push, friends, bots, events, liveOps, teams, chat, matches, leagues;

  // The values are matched to the fields by position, so a new slot must be added at the same
  // place here, in the field list and in the constants below.
  static Slots Of(const SocialManager& social) {
    return {social.Profiles() != nullptr,   social.ProfileImages() != nullptr, social.Leaderboards() != nullptr,
            social.PushNotifs() != nullptr, social.Friends() != nullptr,       social.Bots() != nullptr,
            social.Events() != nullptr,     social.LiveOps() != nullptr,       social.Teams() != nullptr,
            social.Chat() != nullptr,       social.Matches() != nullptr,       social.Leagues() != nullptr};
  }
  bool operator==(const Slots&) const = default;
};

constexpr Slots None{false, false, false, false, false, false, false, false, false, false, false, false};
// Online: everything but the social networks, which have no slot yet.
constexpr Slots Online{true, true, true, true, true, true, true, true, true, true, true, true};
// Offline: no picture cache and no matches.
constexpr Slots Offline{true, false, true, true, true, true, true, true, true, true, false, true};

// Holds one manager wired to a loopback server, for the tests that need a single initialisation.
// Tests that loop over cases build their own bed for each case instead.
class SocialInitTest : public ::testing::Test {
 protected:
  // Runs after the members are built but before any Init, which matters because the picture cache
  // takes its directory from this path when the sub-managers start.
  SocialInitTest() { Engine::Files::SetPersistentDataPath(data.Path()); }

  // The values differ from the ones in the table tests (level 7, language FR, two scores) so that
  // the body test can recognise each of them. Both null pointers, the time provider and the
  // account manager, are accepted by the paths tested here.
  Engine::Task<InitSocialResult> Init(bool offline = false) {
    return bed.social.Init(5, "game", "user", "1.0.0", "device", R"({"Coins":"3"})", 7, true, "FR", nullptr, false,
                           {{"classic", 1200}, {"turn_based", 900}}, nullptr, offline);
  }
  Common::JsonValue InitBody() {
    const auto posts = bed.Posts("/SocialCompressed");
    EXPECT_FALSE(posts.empty());
    return posts.empty() ? Common::JsonValue() : Common::Json::Deserialize(posts.front().body);
  }

  // Members are destroyed in reverse order: the bed with its managers goes first, then the
  // directory they may have used, and the hub scope last.
  Game::HubScope hubs;
  Common::TempDirectory data;
  SocialLoopbackBed bed;
};

// Runs one initialisation for each scripted reply and checks the result together with the set of
// sub-managers, since the managers may exist only after a success.
TEST_F(SocialInitTest, TheInitialReplyDecidesTheResultAndWhichManagersExist) {
  struct Case {
    const char* name;
    std::string reply;
    bool successful;
    std::int32_t code;
    std::size_t friends;
  };
  const std::string me = ValidMe;
  // The own profile weighs more than the Successful flag: a refusal with code 1005 and a valid
  // profile counts as a success that keeps its 1005, while a refusal with 1004 and no profile
  // becomes a failure with 9100. A malformed bot id fails the whole reply with 1003, but a
  // malformed friend is only skipped, so [7, friend] gives one friend.
  const std::vector<Case> cases = {
      {"a refusal without a current player", R"({"Successful":false,"ErrorCode":1004})", false, 9100, 0},
      {"a refusal with a valid profile", R"({"Successful":false,"ErrorCode":1005,"CurrentPlayer":)" + me + "}", true,
       1005, 0},
      {"success without a code", R"({"Successful":true,"CurrentPlayer":)" + me + "}", true, 1000, 0},
      {"a bot id that is a string", R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":)" + me + R"(,"Bots":[3,"4"]})",
       false, 1003, 0},
      {"friends holding a number",
       R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":)" + me + R"(,"Friends":[7,)" + ValidFriend + "]}", true, 0,
       1},
      {"an invalid own profile", R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":{"PlayerId":41}})", false, 1003,
       0},
      {"a current player that is no object", R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":"41"})", false, 1003,
       0},
      {"a reply that is not JSON", "<html>", false, 1003, 0},
      {"an empty object", "{}", false, 9100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager for each case, because sub-managers left by an earlier success would spoil the
    // check that a failure makes none.
    SocialLoopbackBed fresh;
    fresh.Reply({c.reply});
    const InitSocialResult result = fresh.Await(fresh.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false,
                                                                  "EN", nullptr, false, {}, nullptr, false));
    EXPECT_EQ(result.Successful, c.successful);
    EXPECT_EQ(result.ErrorCode, c.code);
    // Holds for failures too: the flag records the mode that was asked for, not whether the server
    // could be used.
    EXPECT_FALSE(fresh.social.IsOffline());
    EXPECT_EQ(fresh.Posts("/SocialCompressed").size(), 1U) << "one initial command, never repeated";
    if (!c.successful) {
      EXPECT_TRUE(Slots::Of(fresh.social) == None) << "no sub-manager after a failure";
      // On a failure DoInit copies the error code and leaves the profile null.
      EXPECT_EQ(result.Me, nullptr);
      continue;
    }
    EXPECT_TRUE(Slots::Of(fresh.social) == Online);
    ASSERT_NE(result.Me, nullptr);
    EXPECT_EQ(fresh.social.Profiles()->Me().PlayerId, 41);
    EXPECT_EQ(result.Friends.size(), c.friends);
    // The manager's count is signed and the table's is not, hence the cast.
    EXPECT_EQ(fresh.social.Friends()->FriendCount(), static_cast<std::int32_t>(c.friends));
    EXPECT_TRUE(fresh.social.Friends()->IsEnabled());
    EXPECT_EQ(fresh.social.Leaderboards()->PlayerId(), 41);
    EXPECT_TRUE(fresh.social.Leaderboards()->IsEnabled());
    // Compares pointers: the league manager holds the very profile of the result, not one with
    // equal values.
    EXPECT_EQ(fresh.social.Leagues()->CurrentPlayer(), result.Me);
    // The scripted reply carries none of their blocks, so online as offline they stay disabled.
    EXPECT_FALSE(fresh.social.Events()->IsEnabled());
    EXPECT_FALSE(fresh.social.LiveOps()->IsEnabled());
    EXPECT_FALSE(fresh.social.Teams()->IsEnabled());
    EXPECT_FALSE(fresh.social.Chat()->IsEnabled());
    EXPECT_FALSE(fresh.social.Leagues()->IsEnabled());
  }
}

// Follows the lists of one reply into the managers that receive them, to show that
// StartSubManagers passes them on.
TEST_F(SocialInitTest, AFriendAndTheBotsReachTheirManagersAndTheRawReplyIsKept) {
  bed.Reply({R"({"Successful":true,"ErrorCode":0,"IsNew":true,"CurrentPlayer":)" + std::string(ValidMe) +
             R"(,"Friends":[)" + ValidFriend + R"(],"Bots":[9001,9002],"AvatarOptions":["Avatar:Cat"],"League":{}})"});
  const InitSocialResult result = bed.Await(Init());
  ASSERT_TRUE(result.Successful);
  EXPECT_TRUE(bed.social.Friends()->IsFriend(42));
  EXPECT_TRUE(bed.social.Profiles()->HasPlayerProfileCached(42)) << "friends are in the profile cache";
  EXPECT_EQ(bed.social.Bots()->BotPlayerIds(), (std::vector<std::int64_t>{9001, 9002}));
  EXPECT_TRUE(bed.social.Bots()->IsEnabled());
  EXPECT_EQ(bed.social.Profiles()->AvailableProfileImages(), std::vector<std::string>{"Cat"})
      << "an option spelt as an avatar value is kept by its name";
  // The result has no field of its own for this block in these checks; it is looked up by key in
  // the kept reply.
  EXPECT_TRUE(result.RawResponse.contains("League"));
}

// Both values travel under the key "Language". The initial command sends the player's locale
// there, with en-US when none is set, and a later command sends the device language given to Init,
// here DE.
TEST_F(SocialInitTest, TheInitialCommandSendsTheLocaleAndTheOthersTheDeviceLanguage) {
  struct Case {
    const char* name;
    const char* locale;  // null: no preferences manager
    const char* sent;
  };
  const std::vector<Case> cases = {
      {"no preferences", nullptr, "en-US"},
      {"an empty preference", "", "en-US"},
      {"a chosen locale", "fr-FR", "fr-FR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::HubScope scope;
    // Declared before the bed so that it outlives the manager, as the locator is given a plain
    // pointer to it.
    std::optional<FixedLocale> preferences;
    if (c.locale != nullptr) {
      preferences.emplace(c.locale);
      Game::ServiceLocator::SetPreferences(&*preferences);
    }
    SocialLoopbackBed fresh;
    // Two replies, one for the initial command and one for the meta update that follows it.
    fresh.Reply({R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":)" + std::string(ValidMe) + "}",
                 R"({"Successful":true,"ErrorCode":0})"});
    ASSERT_TRUE(fresh
                    .Await(fresh.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "DE", nullptr, false,
                                             {}, nullptr, false))
                    .Successful);
    // Any later command would do; this one is posted through the same session and so shows the
    // device language.
    ASSERT_TRUE(fresh.Await(fresh.social.Profiles()->UpdatePlayerMeta("{}", 2, 0)));
    const auto posts = fresh.Posts("/SocialCompressed");
    ASSERT_EQ(posts.size(), 2U);
    // The posts are in sending order: index 0 is the initial command and index 1 the update.
    EXPECT_EQ(Common::Json::Deserialize(posts[0].body)["Language"], c.sent);
    EXPECT_EQ(Common::Json::Deserialize(posts[1].body)["Language"], "DE");
  }
}

// Checks that the arguments of Init arrive unchanged under their keys, both those of the session
// and those of the initial command itself.
TEST_F(SocialInitTest, TheInitialCommandCarriesTheSessionAndThePlayersValues) {
  bed.Reply({R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":)" + std::string(ValidMe) + "}"});
  ASSERT_TRUE(bed.Await(Init()).Successful);
  const auto posts = bed.Posts("/SocialCompressed");
  ASSERT_EQ(posts.size(), 1U);
  // A search backwards from position 0 can match only at the start, so this tests a prefix; Action
  // must be the first query argument.
  EXPECT_EQ(posts[0].target.rfind("/SocialCompressed?Action=Init", 0), 0U) << posts[0].target;
  const Common::JsonValue body = Common::Json::Deserialize(posts[0].body);
  EXPECT_EQ(body["GameSessionToken"], "game");
  EXPECT_EQ(body["UserSessionToken"], "user");
  EXPECT_EQ(body["AppId"], 5);
  EXPECT_EQ(body["AppVersion"], "1.0.0");
  EXPECT_EQ(body["DeviceId"], "device");
  // The meta is sent as a string that holds JSON, not as a nested object, so it is compared as
  // text.
  EXPECT_EQ(body["ClientMeta"], R"({"Coins":"3"})");
  EXPECT_EQ(body["Level"], 7);
  EXPECT_EQ(body["AllowBotsInLeagues"], true);
  EXPECT_EQ(body["DefaultMatchmakingScores"], (Common::JsonValue{{"classic", 1200}, {"turn_based", 900}}));
  // The device language stays in the session although the initial body carries the locale instead.
  EXPECT_EQ(bed.social.Language(), "FR");
}

// Covers the branch that returns before any request: the result is a success, the managers exist
// but are disabled, and the server must count no request at the end.
TEST_F(SocialInitTest, OfflineSendsNothingAndMakesTheDisabledManagersAroundTheOfflinePlayer) {
  const InitSocialResult result = bed.Await(Init(true));
  EXPECT_TRUE(result.Successful);
  EXPECT_EQ(result.ErrorCode, 0);
  ASSERT_NE(result.Me, nullptr);
  // Compared by name because this call makes a profile of its own, so the pointers would not
  // match.
  EXPECT_EQ(result.Me->ScreenName, PlayerProfile::CreateOfflinePlayer()->ScreenName);
  EXPECT_TRUE(result.Friends.empty());
  EXPECT_TRUE(result.Bots.empty());
  EXPECT_TRUE(result.RawResponse.empty());
  EXPECT_TRUE(bed.social.IsOffline());
  EXPECT_TRUE(Slots::Of(bed.social) == Offline);
  EXPECT_EQ(bed.social.Matches(), nullptr);
  // Here the pointers must match: the profile manager works on the same record that the caller
  // receives.
  EXPECT_EQ(bed.social.Profiles()->MeRecord(), result.Me);
  EXPECT_FALSE(bed.social.Friends()->IsEnabled());
  EXPECT_FALSE(bed.social.Bots()->IsEnabled());
  EXPECT_FALSE(bed.social.Leaderboards()->IsEnabled());
  EXPECT_EQ(bed.social.Leagues()->CurrentPlayer(), result.Me);
  EXPECT_FALSE(bed.Await(bed.social.Profiles()->UpdatePlayerMeta("{}", 2, 0))) << "the meta update sends nothing";
  // Several frames, so that a request put off to a later update would show in the count below.
  for (int frame = 0; frame < 3; ++frame) bed.social.Update();
  EXPECT_EQ(bed.server.Count(), 0U);
}

// The frame loop may call Update at any time, so it must cope with a manager whose parts were
// never made.
TEST_F(SocialInitTest, UpdateBeforeOrAfterAFailedInitialisationDoesNothing) {
  bed.social.Update();
  bed.Reply({R"({"Successful":false,"ErrorCode":1004})"});
  EXPECT_FALSE(bed.Await(Init()).Successful);
  bed.social.Update();
  // The one request is the initial command; neither call of Update added another.
  EXPECT_EQ(bed.server.Count(), 1U);
  EXPECT_EQ(bed.social.Profiles(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Social
