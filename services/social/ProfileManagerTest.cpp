/*
 * Checks the profile manager against a loopback social and storage service: what it takes from the
 * initial reply, which requests it sends, what it caches and what it leaves alone on failure. The
 * fixture creates the manager through the social manager and initializes it with player 1, "Me#1".
 * Tests queue raw JSON replies, await a call and then look at the result, the cache and the
 * recorded posts. Counting posts is how they show that a cached answer or a disabled manager sends
 * nothing.
 */
#include "services/social/ProfileManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "game/player/player.pb.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

using ::testing::ElementsAre;

// The extra text goes in before the closing brace and has to start with a comma. Names are
// inserted unescaped, so they must not contain quotes.
std::string ProfileJson(std::int64_t id, const std::string& name, const std::string& extra = "") {
  return R"({"PlayerId":)" + std::to_string(id) + R"(,"AppId":5,"ScreenName":")" + name +
         R"(","AvatarUrl":"Avatar:Cat")" + extra + "}";
}

// Wraps entries as an object keyed by player id. With key "Results" and entries for 5 and 7 the
// reply ends in "Results":{"5":...,"7":...}}. Entries are raw JSON, so a test can also pass a
// broken profile.
std::string Results(const std::string& key, const std::vector<std::pair<std::int64_t, std::string>>& entries) {
  std::string out = R"({"Successful":true,"ErrorCode":0,")" + key + R"(":{)";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A comma goes before every entry but the first.
    out += (i ? "," : "") + ("\"" + std::to_string(entries[i].first) + "\":") + entries[i].second;
  }
  return out + "}}";
}

class FixedLocale : public Game::IPlayerPreferencesManager {
 public:
  explicit FixedLocale(std::string locale) : locale_(std::move(locale)) {}
  std::string Locale() const override { return locale_; }

 private:
  std::string locale_;
};

// Keys come in the map's own order, which is ascending for a std::map, so tests can compare them
// with ElementsAre.
std::vector<std::int64_t> Keys(const auto& map) {
  std::vector<std::int64_t> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

class ProfileManagerTest : public ::testing::Test {
 protected:
  // The reference is bound to a manager that the bed's social manager hands out, so the bed must
  // be declared before it: members are initialized in declaration order.
  ProfileManagerTest() : profiles(bed.social.CreateProfiles()) {
    record.set_id(1);
    Game::HubScope::StandInPlayer(nullptr, &record);
    InitSocialResult result;
    result.Me = PlayerProfile::Parse(Common::Json::Deserialize(ProfileJson(1, "Me#1")));
    result.RawResponse = Common::Json::Deserialize(R"({"AvatarOptions":["Cat","",7,"Avatar:Dog","Avatar: "]})");
    profiles.Init(bed.social, result);
  }

  std::vector<std::int64_t> SentIds(std::size_t post) {
    const auto posts = bed.Posts("/SocialCompressed");
    const auto body = Common::Json::Deserialize(posts.at(post).body);
    return body["PlayerIds"].get<std::vector<std::int64_t>>();
  }

  Game::HubScope hubs;
  game::Player record;
  SocialLoopbackBed bed;
  ProfileManager& profiles;
};

// The options come as names or as avatar values; both give names, empty ones left out.
TEST_F(ProfileManagerTest, InitTakesMeAndTheTextAvatarOptionsAsNames) {
  EXPECT_EQ(profiles.Me().ScreenName, "Me#1");
  EXPECT_THAT(profiles.AvailableProfileImages(), ElementsAre("Cat", "Dog"));
}

TEST_F(ProfileManagerTest, ResolutionAsksOnceForEachUnknownIdAndCachesTheValidAnswers) {
  // Player 7 comes without the other profile fields. That drops this one entry, while 5 from the
  // same reply is still accepted.
  bed.Reply({Results("Results", {{5, ProfileJson(5, "Five#5", R"(,"ClientTrustedMeta":"{\"XpLevel\":3}")")},
                                 {7, R"({"PlayerId":7})"}})});
  const auto first = bed.Await(profiles.ResolvePlayerProfiles({5, 5, 7}));
  // The repeated 5 is sent once, and the ids keep the order in which they first appeared.
  EXPECT_THAT(SentIds(0), ElementsAre(5, 7));
  EXPECT_THAT(Keys(first), ElementsAre(5));
  // The level comes from the JSON text inside ClientTrustedMeta, so the record was already decoded
  // when it was handed out.
  EXPECT_EQ(first.at(5)->XpLevel, 3);
  EXPECT_TRUE(profiles.HasPlayerProfileCached(5));
  EXPECT_FALSE(profiles.HasPlayerProfileCached(7));

  // Cached ids and an empty list cost nothing.
  EXPECT_THAT(Keys(bed.Await(profiles.ResolvePlayerProfiles({5}))), ElementsAre(5));
  EXPECT_TRUE(bed.Await(profiles.ResolvePlayerProfiles({})).empty());
  // Still the single post of the first lookup.
  EXPECT_EQ(bed.Posts("/SocialCompressed").size(), 1U);

  // The view the picture loaders read holds the same record.
  const auto views = bed.Await(profiles.LoadPlayerProfiles({5}));
  EXPECT_EQ(views.at(5).ScreenName, "Five#5");
}

TEST_F(ProfileManagerTest, AFailedResolutionGivesOnlyTheCachedProfiles) {
  profiles.Add(PlayerProfile::Parse(Common::Json::Deserialize(ProfileJson(5, "Five#5"))));
  // Without "Results" (9100), and with a key that is no player id (1003).
  for (const std::string reply :
       {R"({"Successful":true,"ErrorCode":0})", R"({"Successful":true,"Results":{"7":{},"x":{}}})"}) {
    SCOPED_TRACE(reply);
    bed.Reply({reply});
    // Player 7 stays unknown after the first pass, so the second pass sends a request again and
    // meets its own reply.
    const auto found = bed.Await(profiles.ResolvePlayerProfiles({5, 7}));
    EXPECT_THAT(Keys(found), ElementsAre(5));
    EXPECT_FALSE(profiles.HasPlayerProfileCached(7));
  }
}

TEST(ProfileManagerLanguageTest, SearchResultsFitThePlayersLocale) {
  struct Case {
    std::string locale;
    std::string language;
    bool fits;
  };
  // An empty language passes for "en-US" but not for "de-DE". The locale's "en" prefix is matched
  // as spelled: "EN-US" accepts "en-US" because both are equal in lower case, but not "en-GB",
  // which would need the prefix.
  const std::vector<Case> cases = {
      {"en-US", "", true},      {"en-US", "en-GB", true}, {"en-US", "fr-FR", false},
      {"de-DE", "DE-de", true}, {"de-DE", "", false},     {"de-DE", "en-US", false},
      {"en-US", "EN-us", true}, {"EN-US", "en-US", true}, {"EN-US", "en-GB", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileManager::LanguageFits(c.language, c.locale), c.fits) << c.locale << " / " << c.language;
  }
}

TEST_F(ProfileManagerTest, SearchLeavesOutMeDeletedPlayersAndOtherLanguagesAndCachesTheRest) {
  FixedLocale locale("en-US");
  Game::ServiceLocator::SetPreferences(&locale);
  // An older record of player 8, so that the search has something to replace in the cache.
  profiles.Add(PlayerProfile::Parse(Common::Json::Deserialize(ProfileJson(8, "Old#8"))));
  bed.Reply({Results("SearchResults", {{1, ProfileJson(1, "Me#1")},
                                       {8, ProfileJson(8, "Ann#8")},
                                       {9, ProfileJson(9, "Ann#9", R"(,"IsDeleted":true)")},
                                       {10, ProfileJson(10, "Ann#10", R"(,"Language":"fr-FR")")},
                                       {11, ProfileJson(11, "Ann#11", R"(,"Language":"en-GB")")}})});
  const auto found = bed.Await(profiles.SearchForPlayers("Ann", 100, 0));
  std::vector<std::string> names;
  for (const auto& profile : found) names.push_back(profile->ScreenName);
  // Player 1 is the current one, 9 is deleted and 10 is French. Player 8 has no language, which
  // fits an English locale, and 11 fits with "en-GB".
  EXPECT_THAT(names, ElementsAre("Ann#8", "Ann#11"));
  EXPECT_EQ(profiles.GetCachedRecord(8)->ScreenName, "Ann#8");
  // A profile the filter rejects is not cached, although the service sent it.
  EXPECT_FALSE(profiles.HasPlayerProfileCached(10));
  const auto body = Common::Json::Deserialize(bed.Posts("/SocialCompressed").at(0).body);
  EXPECT_EQ(body["QueryArgs"]["SearchTerm"], "Ann");
}

TEST_F(ProfileManagerTest, AFailedSearchIsEmptyAndLogged) {
  // Set up before the search, so that it is there when the error is logged.
  Engine::TestLogSink sink;
  bed.Reply({R"({"Successful":false,"ErrorCode":1004})"});
  EXPECT_TRUE(bed.Await(profiles.SearchForPlayers("Ann", 100, 0)).empty());
  EXPECT_THAT(sink.MessagesAt(Engine::LogLevel::Error), ElementsAre("Search failed - 1004"));
}

TEST_F(ProfileManagerTest, TheMetaUpdateIsSentOnlyWhenEnabled) {
  bed.Reply({R"({"Successful":true,"ErrorCode":0})"});
  EXPECT_TRUE(bed.Await(profiles.UpdatePlayerMeta(R"({"XpLevel":4})", 4, 90)));
  const auto body = Common::Json::Deserialize(bed.Posts("/SocialCompressed").at(0).body);
  EXPECT_EQ(body["ClientMeta"], R"({"XpLevel":4})");
  EXPECT_EQ(body["ProgressionScore"], 90);
  // The update sent level 4, yet the current profile keeps 0: success does not change the local
  // record.
  EXPECT_EQ(profiles.Me().XpLevel, 0);

  ProfileManager disabled;
  // The result carries no profile, so the manager falls back to the offline player.
  disabled.InitDisabled(bed.social, InitSocialResult{});
  EXPECT_EQ(disabled.Me().ScreenName, "Offline Player");
  EXPECT_FALSE(bed.Await(disabled.UpdatePlayerMeta("{}", 1, 0)));
  // Both managers share one bed, so an unchanged count proves that the disabled one sent nothing.
  EXPECT_EQ(bed.Posts("/SocialCompressed").size(), 1U);
}

TEST_F(ProfileManagerTest, TeamMembershipFollowsTheRoster) {
  const auto member = PlayerProfile::Parse(Common::Json::Deserialize(ProfileJson(20, "In#20")));
  const auto leaver =
      PlayerProfile::Parse(Common::Json::Deserialize(ProfileJson(21, "Out#21", R"(,"GuildId":9,"GuildEmblem":"Old")")));
  const auto other = PlayerProfile::Parse(
      Common::Json::Deserialize(ProfileJson(22, "Other#22", R"(,"GuildId":4,"GuildEmblem":"Four")")));
  // The manager stores these same pointers, so the checks below see its edits directly.
  for (const auto& p : {member, leaver, other}) profiles.Add(p);
  // Player 20 is cached and gets the team. Player 99 is not cached and is passed over. Player 21
  // is missing from the list but marked with team 9, so that mark is removed.
  const ProfileManager::TeamRoster team{.TeamId = 9, .Emblem = "Wave", .PlayerIds = {20, 99}};
  profiles.UpdatePlayerProfilesFromTeam(&team);
  // Without a roster nothing may change, so the checks below must still find the result of the
  // first call.
  profiles.UpdatePlayerProfilesFromTeam(nullptr);
  EXPECT_EQ(member->GuildId, 9);
  EXPECT_EQ(member->GuildEmblem, "Wave");
  EXPECT_EQ(leaver->GuildId, 0);
  EXPECT_EQ(leaver->GuildEmblem, "");
  EXPECT_EQ(other->GuildId, 4);
  EXPECT_EQ(other->GuildEmblem, "Four");
}

TEST_F(ProfileManagerTest, APicturesDownloadUrlIsAskedForOnceWithItsOwnerInTheRequest) {
  bed.FailStorage(true);
  EXPECT_FALSE(bed.Await(profiles.GetCustomProfilePictureUrl(42)).has_value());
  bed.FailStorage(false);
  const auto url = bed.Await(profiles.GetCustomProfilePictureUrl(42));
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(bed.Await(profiles.GetCustomProfilePictureUrl(42)), url);
  const auto posts = bed.Posts("/Storage");
  // Three calls, two posts: the failed one was not remembered and had to be repeated, while the
  // third was answered from the cache.
  ASSERT_EQ(posts.size(), 2U);
  const auto entry = Common::Json::Deserialize(posts[1].body)["RequestedUrls"][0];
  EXPECT_EQ(entry["BlobName"], "ProfilePicture");
  EXPECT_EQ(entry["BlobId"], "profile_picture");
  EXPECT_EQ(entry["Action"], "Get");
  // The owner's id travels as text, not as a number.
  EXPECT_EQ(entry["MetaData"]["PlayerId"], "42");

  const auto upload = bed.Await(profiles.GetCustomProfilePicturePostUrl());
  ASSERT_TRUE(upload.has_value());
  EXPECT_EQ(upload->Action, Common::SignedUrlAction::Post);
  // The upload asks for the caller's own picture, so its request, the latest one, names no owner.
  EXPECT_FALSE(Common::Json::Deserialize(bed.Posts("/Storage").back().body)["RequestedUrls"][0]["MetaData"].contains(
      "PlayerId"));
}

TEST_F(ProfileManagerTest, ReplacingMeRaisesTheEvent) {
  std::vector<std::string> seen;
  auto subscription = profiles.OnMyProfileUpdated.Subscribe(
      [&](const Common::PlayerProfile& profile) { seen.push_back(profile.ScreenName); });
  profiles.UpdateMyProfile(PlayerProfile::Parse(Common::Json::Deserialize(ProfileJson(1, "New#1"))));
  // One replacement raises one event, and it carries the new profile rather than the old.
  EXPECT_THAT(seen, ElementsAre("New#1"));
  EXPECT_EQ(profiles.Me().ScreenName, "New#1");
}

}  // namespace
}  // namespace Vevidu::Services::Social
