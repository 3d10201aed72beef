/*
 * Checks the profile from parsing to display: defaults and type rules for reply keys, list
 * filtering, name splitting and colouring, avatar kinds, the picture rule and the lazy decoding of
 * the client meta. Most tests build a profile from JSON text through one helper, while the name
 * and avatar tests set fields directly. Localised phrases come from a fake localizer, errors are
 * read back from a log sink, and the current player is a record placed in a hub scope; each must
 * exist before the call that uses it.
 */
#include "services/social/PlayerProfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/testing/FakeLocalizer.h"
#include "engine/core/TestLogSink.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Services::Social {
namespace {

using ::testing::ElementsAre;

// Returns null when the text holds anything but an object, so tests that dereference the result at
// once must pass an object.
std::shared_ptr<PlayerProfile> ParseText(const std::string& text) {
  return PlayerProfile::Parse(Common::Json::Deserialize(text));
}

TEST(PlayerProfileParseTest, AnEmptyObjectGivesTheMissingDefaultsAndIsNotValid) {
  const auto profile = ParseText("{}");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->PlayerId, -1);
  EXPECT_EQ(profile->AppId, -1);
  EXPECT_EQ(profile->Level, -1);
  EXPECT_EQ(profile->LastSeenTime, -1);
  EXPECT_EQ(profile->GuildId, 0);
  EXPECT_EQ(profile->ScreenName, "");
  EXPECT_TRUE(profile->FollowerPlayerIds.empty());
  EXPECT_TRUE(profile->PushNotificationTokens.empty());
  EXPECT_FALSE(profile->SNSettings.has_value());
  EXPECT_FALSE(profile->IsBot);
  EXPECT_FALSE(profile->IsValid());
  // A default-built JsonValue is JSON null. Together with the list below it covers the one way
  // Parse can return no profile.
  EXPECT_EQ(PlayerProfile::Parse(Common::JsonValue()), nullptr);
  EXPECT_EQ(PlayerProfile::Parse(Common::Json::Deserialize("[]")), nullptr);
}

TEST(PlayerProfileParseTest, EachKeyTakesOnlyItsOwnKind) {
  struct Case {
    std::string name;
    std::string json;
    std::int64_t playerId;
    std::int32_t level;
    bool isBot;
    double relevancy;
  };
  // Numbers written as text are not converted and fall back to -1, while the integer 2 is accepted
  // for the floating-point Relevancy. 4294967297 is 2^32 + 1, so its low 32 bits leave a Level of
  // 1.
  const std::vector<Case> cases = {
      {"integers", R"({"PlayerId":5,"Level":4,"Country":"BOT","Relevancy":2})", 5, 4, true, 2.0},
      {"an id as text", R"({"PlayerId":"5","Level":"4"})", -1, -1, false, 0.0},
      {"a level past 32 bits keeps its low bits", R"({"PlayerId":7,"Level":4294967297})", 7, 1, false, 0.0},
      {"bot only in upper case", R"({"Country":"bot","Relevancy":0.5})", -1, -1, false, 0.5},
      {"nulls", R"({"PlayerId":null,"Level":null,"Country":null})", -1, -1, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto profile = ParseText(c.json);
    EXPECT_EQ(profile->PlayerId, c.playerId);
    EXPECT_EQ(profile->Level, c.level);
    EXPECT_EQ(profile->IsBot, c.isBot);
    EXPECT_DOUBLE_EQ(profile->Relevancy, c.relevancy);
  }
}

TEST(PlayerProfileParseTest, IdListsKeepIntegersOnceInReplyOrder) {
  // In the first list the second 3 is a repeat, and 4.5 and "7" are not integers, which leaves 3
  // and 9. A text in place of a list counts as an empty list.
  const auto profile = ParseText(
      R"({"FollowerPlayerIds":[3,3,4.5,"7",9],"FollowingPlayerIds":"no list","InstallAttributions":[12,11,12]})");
  EXPECT_THAT(profile->FollowerPlayerIds, ElementsAre(3, 9));
  EXPECT_TRUE(profile->FollowingPlayerIds.empty());
  EXPECT_THAT(profile->ClaimableInstallAttributions, ElementsAre(12, 11));
}

TEST(PlayerProfileParseTest, PushTokensWithoutAnyOfTheirTextsAreDroppedAndLogged) {
  Engine::TestLogSink sink;
  // The first token is complete and the next three lack one text each, so each logs its own
  // message. The last element is no object and adds no line, which the exact list of messages
  // below also proves.
  const auto profile = ParseText(R"({"DeviceTokens":[
      {"Platform":"Android","IDFA":"dev-1","Token":"t-1"},
      {"Platform":"Android","Token":"t-2"},
      {"IDFA":"dev-3","Token":"t-3"},
      {"Platform":"Android","IDFA":"dev-4"},
      "not an object"]})");
  ASSERT_EQ(profile->PushNotificationTokens.size(), 1U);
  EXPECT_EQ(profile->PushNotificationTokens[0].Token, "t-1");
  // The messages follow the order of the tokens in the reply, not the order in which the parser
  // checks the texts.
  EXPECT_THAT(
      sink.MessagesAt(Engine::LogLevel::Error),
      ElementsAre("Token was missing device ID", "Token was missing platform", "Token was missing token literal"));
}

TEST(PlayerProfileParseTest, SocialNetworkSettingsReadFacebookOnlyFromAnObject) {
  const auto connected = ParseText(R"({"SocialNetworkSettings":{"FacebookSettings":{"FirstName":"Ann"}}})");
  ASSERT_TRUE(connected->SNSettings && connected->SNSettings->Facebook);
  EXPECT_EQ(connected->SNSettings->Facebook->FacebookId, 0);
  EXPECT_EQ(connected->SNSettings->Facebook->FirstName, "Ann");
  EXPECT_EQ(connected->SNSettings->Facebook->Email, "");

  // The outer block is an object here, so the settings exist but hold no Facebook user. With a
  // list as the outer block, as in the last check, there are no settings at all.
  const auto notConnected = ParseText(R"({"SocialNetworkSettings":{"FacebookSettings":5}})");
  ASSERT_TRUE(notConnected->SNSettings.has_value());
  EXPECT_FALSE(notConnected->SNSettings->Facebook.has_value());
  EXPECT_FALSE(ParseText(R"({"SocialNetworkSettings":[]})")->SNSettings.has_value());
}

TEST(PlayerProfileParseTest, ADeletedAccountShowsTheDeletedTextAsBothNames) {
  Common::FakeLocalizer localizer;
  // The phrase has to be set before parsing, because Parse looks it up and stores the resulting
  // text.
  localizer.SetPhrase(game::LocalizationSheet::System, "deleted_user", "Gone");
  const auto profile = ParseText(R"({"ScreenName":"Ann#12","PrivateName":"Ann Lee","IsDeleted":true})");
  EXPECT_EQ(profile->ScreenName, "Gone");
  EXPECT_EQ(profile->PrivateName, "Gone");
  // "Ann#12" would have given the suffix "#12"; the replacement text has no hash, so nothing of
  // the old name remains.
  EXPECT_EQ(profile->ScreenNameSuffix(), "");
}

TEST(PlayerProfileTest, ScreenNamesSplitAtTheLastHash) {
  struct Case {
    std::string name;
    std::string without;
    std::string suffix;
  };
  // The suffix includes its hash, so the two parts joined give the full name again. A name that
  // starts with its only hash has an empty first part.
  for (const Case& c : std::vector<Case>{{"Ann#12#34", "Ann#12", "#34"}, {"Ann", "Ann", ""}, {"#9", "", "#9"}}) {
    PlayerProfile profile;
    profile.ScreenName = c.name;
    EXPECT_EQ(profile.ScreenNameWithoutSuffix(), c.without) << c.name;
    EXPECT_EQ(profile.ScreenNameSuffix(), c.suffix) << c.name;
  }
}

TEST(PlayerProfileTest, DisplayNames) {
  Common::FakeLocalizer localizer;
  localizer.SetPhrase(game::LocalizationSheet::General, "unknown_player_name", "Someone");
  PlayerProfile profile;
  profile.ScreenName = "Ann#4711";
  EXPECT_EQ(PlayerProfile::GetDisplayName(nullptr, true), "Someone");
  EXPECT_EQ(PlayerProfile::GetDisplayName(&profile, false), "Ann");
  EXPECT_EQ(PlayerProfile::GetDisplayName(&profile, true), "Ann#4711");
  // The alpha of 0.5 must not show up in the markup, which carries red, green and blue only.
  EXPECT_EQ(PlayerProfile::GetDisplayName(&profile, true, Engine::Color(1, 0, 0, 0.5F)),
            "Ann<color=#FF0000>#4711</color>");
  // 0x0C covers the leading zero and the upper-case digits, and the three bytes must survive the
  // trip through floating-point channels unchanged.
  EXPECT_EQ(PlayerProfile::GetDisplayName(&profile, true, Engine::Color::FromBytes(0xAB, 0x0C, 0xFF)),
            "Ann<color=#AB0CFF>#4711</color>");
}

TEST(PlayerProfileTest, AvatarRules) {
  struct Case {
    std::string avatarUrl;
    bool uploaded;
    bool canned;
    std::string icon;
  };
  // The icon is the text between "Avatar:" and the next colon with surrounding spaces removed, so
  // "Avatar: Cat :big" gives "Cat". A web address is neither an uploaded picture nor a canned
  // avatar.
  const std::vector<Case> cases = {
      {"profile_picture", true, false, ""},
      {"Avatar:Anon", false, true, "Anon"},
      {"Avatar: Cat :big", false, true, "Cat"},
      {"https://pictures.example/7.png", false, false, ""},
  };
  for (const auto& c : cases) {
    PlayerProfile profile;
    profile.AvatarUrl = c.avatarUrl;
    EXPECT_EQ(profile.IsUsingUploadedProfilePicture(), c.uploaded) << c.avatarUrl;
    EXPECT_EQ(profile.IsUsingCannedAvatar(), c.canned) << c.avatarUrl;
    EXPECT_EQ(profile.CannedAvatarIcon(), c.icon) << c.avatarUrl;
  }
}

TEST(PlayerProfileTest, UploadedPicturesFollowTheLoadedPlayerRecord) {
  Game::HubScope hubs;
  game::Player record;
  record.set_id(1);
  record.add_profile_pictures_reported(8);
  // Makes player 1 the loaded record, with player 8's picture reported by them; the cases below
  // are judged against these two ids.
  Game::HubScope::StandInPlayer(nullptr, &record);
  struct Case {
    std::string name;
    std::int64_t playerId;
    std::int64_t timestamp;
    std::int32_t reports;
    bool canUse;
  };
  // A timestamp of 0 means no picture, which rules out even the player's own. Otherwise the own
  // picture is allowed with five reports, another player's with one but not two, and player 8's is
  // refused with none.
  const std::vector<Case> cases = {
      {"no picture, even one's own", 1, 0, 0, false}, {"one's own, however reported", 1, 100, 5, true},
      {"another's with one report", 7, 100, 1, true}, {"another's with two reports", 7, 100, 2, false},
      {"one the player reported", 8, 100, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProfile profile;
    profile.PlayerId = c.playerId;
    profile.ProfilePictureTimestamp = c.timestamp;
    profile.ProfilePictureReports = c.reports;
    EXPECT_EQ(profile.CanUseUploadedProfilePicture(), c.canUse);
    EXPECT_EQ(profile.IsMe(), c.playerId == 1);
  }
}

TEST(PlayerProfileMetaTest, TheClientMetaIsDecodedOnceUnlessForced) {
  auto profile = ParseText(
      R"({"PlayerId":3,"ClientTrustedMeta":"{\"XpLevel\":12,\"MatchStats\":\"{\\\"gamesWon\\\":4,\\\"isVip\\\":true}\"}"})");
  // Parsing alone must leave the meta undecoded, so both values are still the initial ones.
  EXPECT_EQ(profile->XpLevel, 0);
  EXPECT_FALSE(profile->MatchStatistics.has_value());
  profile->ParseIfNecessary();
  EXPECT_EQ(profile->XpLevel, 12);
  ASSERT_TRUE(profile->MatchStatistics.has_value());
  EXPECT_EQ(profile->MatchStatistics->games_won(), 4);
  // The meta names no equipped tile, and the statistics report that as -1 rather than 0.
  EXPECT_EQ(profile->MatchStatistics->equipped_tile_etid(), -1);
  ASSERT_TRUE(profile->PlayerStatistics.has_value());
  EXPECT_TRUE(profile->PlayerStatistics->IsVip);
  EXPECT_EQ(profile->PlayerStatistics->EquippedTileEtid, -1) << "the plain face";

  // A forced meta is decoded although the first decoding is already in place, and it replaces the
  // level and both sets of statistics.
  profile->ParseIfNecessary(
      R"({"XpLevel":20,"MatchStats":"{\"gamesWon\":9,\"equippedTileEtid\":9301,\"equippedTileLevel\":3}"})");
  EXPECT_EQ(profile->XpLevel, 20);
  EXPECT_EQ(profile->MatchStatistics->games_won(), 9);
  EXPECT_EQ(profile->PlayerStatistics->EquippedTileEtid, 9301) << "the cards' face";
  EXPECT_EQ(profile->PlayerStatistics->EquippedTileLevel, 3);
  // The raw meta still holds the old level of 12, so the unforced call that follows would bring 12
  // back if it decoded again; staying at 20 shows that it does not.
  EXPECT_THAT(profile->ClientTrustedRawMeta, ::testing::HasSubstr("\"XpLevel\":12"));
  profile->ParseIfNecessary();
  EXPECT_EQ(profile->XpLevel, 20);
}

TEST(PlayerProfileMetaTest, EmptyBrokenAndBotMetas) {
  Engine::TestLogSink sink;
  auto empty = ParseText(R"({"ClientTrustedMeta":""})");
  empty->ParseIfNecessary();
  // An empty meta returns before anything is decoded, so the level stays at 0. A broken one ends
  // as an empty object and gets the default level of 1, as checked next.
  EXPECT_EQ(empty->XpLevel, 0);
  EXPECT_FALSE(empty->MatchStatistics.has_value());

  auto broken = ParseText(R"({"ClientTrustedMeta":"{oops"})");
  broken->ParseIfNecessary();
  EXPECT_EQ(broken->XpLevel, 1);
  const auto errors = sink.MessagesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1U);
  // "False" is the bot flag. Only the start is compared, because the rest is the JSON library's
  // own error text.
  EXPECT_THAT(errors[0], ::testing::StartsWith("Caught exception parsing client meta {oops False "));

  // This meta is well formed, so the untouched level and statistics come from the bot rule and not
  // from a decoding error.
  auto bot = ParseText(R"({"Country":"BOT","ClientTrustedMeta":"{\"XpLevel\":12,\"MatchStats\":\"{}\"}"})");
  bot->ParseIfNecessary();
  EXPECT_EQ(bot->XpLevel, 0);
  EXPECT_FALSE(bot->MatchStatistics.has_value());
}

TEST(PlayerProfileTest, TheOfflinePlayer) {
  const auto offline = PlayerProfile::CreateOfflinePlayer();
  EXPECT_EQ(offline->ScreenName, "Offline Player");
  EXPECT_EQ(offline->CannedAvatarIcon(), "Anon");
  // Both ids are 0 here, unlike the -1 that parsing gives for missing keys.
  EXPECT_EQ(offline->PlayerId, 0);
  EXPECT_EQ(offline->AppId, 0);
}

}  // namespace
}  // namespace Vevidu::Services::Social
