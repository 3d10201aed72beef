/*
 * Checks the social commands without a network. Request bodies and query arguments are built from
 * filled-in commands, and replies are passed as text to ParseResponse. The body tests look at
 * keys, their order and their values. The reply tests look at the outcome, the error code, the
 * parsed data and the logged errors, and some expect an exception. The last test raises the log
 * level to make sure that reply contents stay out of the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "engine/core/TestLogSink.h"
#include "services/social/BaseSearchCommand.h"
#include "services/social/ClaimInstallAttributionCommand.h"
#include "services/social/FindPlayersCommand.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ReportProfilePictureCommand.h"
#include "services/social/ResolveProfilesCommand.h"
#include "services/social/UpdateFollowingCommand.h"
#include "services/social/UpdateScreenNameCommand.h"
#include "services/social/events/GlobalRegisterEventCommand.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/RefreshLeagueCommand.h"
#include "services/social/teams/TeamRosterCommands.h"

namespace Vevidu::Services::Social {
namespace {

using ::testing::ElementsAre;

// Returns the keys in iteration order. The lists expected below are not alphabetical, so they hold
// only while the JSON type keeps the order in which keys were written.
std::vector<std::string> Keys(const Common::JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// A command with every session field set, as the social manager leaves it.
template <class Command>
Command Stamped() {
  Command command;
  command.DeviceId = "device-1";
  command.Platform = "LinuxPlayer";
  command.AppId = 77;
  command.GameSessionToken = "game-token";
  command.UserSessionToken = "user-token";
  command.AppVersion = "1.2.3";
  // Sent under the key "Language", not under the field's own name.
  command.DeviceLanguage = "DE";
  return command;
}

TEST(SocialCommandBodyTest, TheSessionKeysComeFirstInTheirOrderThenTheCommandsOwn) {
  auto command = Stamped<UpdateFollowingCommand>();
  command.FollowingPid = 42;
  command.IsFollowing = true;
  const auto body = Common::Json::Deserialize(command.PostBody());
  EXPECT_THAT(Keys(body), ElementsAre("DeviceId", "Platform", "AppId", "GameSessionToken", "UserSessionToken",
                                      "AppVersion", "Language", "FollowingPid", "IsFollowing", "SendPushNotif"));
  EXPECT_EQ(body["AppId"], 77);
  EXPECT_EQ(body["Language"], "DE");
  EXPECT_EQ(body["FollowingPid"], 42);
  // Never set above, so this shows that the default is written out as false and not left out.
  EXPECT_EQ(body["SendPushNotif"], false);
}

TEST(SocialCommandBodyTest, TheInitialCommandSendsTheLocaleInTheLanguagesPlace) {
  auto command = Stamped<InitSocialCommand>();
  command.Locale = "fr-FR";
  command.ClientMeta = "{}";
  command.Level = 4;
  command.DefaultMatchmakingScores = {{"Classic", 1200}};
  const auto body = Common::Json::Deserialize(command.PostBody());
  // AllowBotsInLeagues is not set above, yet its key is expected in the body.
  EXPECT_THAT(Keys(body),
              ElementsAre("DeviceId", "Platform", "AppId", "GameSessionToken", "UserSessionToken", "AppVersion",
                          "Language", "ClientMeta", "Level", "DefaultMatchmakingScores", "AllowBotsInLeagues"));
  // Stamped sets DeviceLanguage to "DE", so finding "fr-FR" proves that Locale took its place.
  EXPECT_EQ(body["Language"], "fr-FR");
  EXPECT_EQ(body["DefaultMatchmakingScores"]["Classic"], 1200);
}

TEST(SocialCommandBodyTest, OptionalAndTextKeys) {
  auto plain = Stamped<UpdateScreenNameCommand>();
  plain.NewScreenName = "Zoë";
  // With no icon chosen the key is absent altogether, not sent as empty text.
  EXPECT_FALSE(Common::Json::Deserialize(plain.PostBody()).contains("AvatarUrl"));
  EXPECT_NE(plain.PostBody().find(R"("NewScreenName":"Zo\u00eb")"), std::string::npos);
  auto withIcon = plain;
  withIcon.NewProfileIcon = "Avatar:Cat";
  EXPECT_EQ(Common::Json::Deserialize(withIcon.PostBody())["AvatarUrl"], "Avatar:Cat");

  auto claim = Stamped<ClaimInstallAttributionCommand>();
  // The claimed ids travel as one string: none gives empty text, and 5 and 17 give "5,17". The
  // resolve command below sends its ids as a JSON array instead.
  EXPECT_EQ(Common::Json::Deserialize(claim.PostBody())["ClaimedPids"], "");
  claim.ClaimedPids = {5, 17};
  EXPECT_EQ(Common::Json::Deserialize(claim.PostBody())["ClaimedPids"], "5,17");

  auto resolve = Stamped<ResolveProfilesCommand>();
  resolve.PlayerIds = {5, 7};
  EXPECT_EQ(Common::Json::Deserialize(resolve.PostBody())["PlayerIds"].dump(), "[5,7]");

  auto find = Stamped<FindPlayersCommand>();
  find.SearchTerm = "ann";
  const auto search = Common::Json::Deserialize(find.PostBody());
  // Only the search term was set, so the type, the count of 100 and the offset of 0 come from the
  // command itself. The term is nested under QueryArgs, apart from the paging values.
  EXPECT_EQ(search["SearchType"], "ByScreenName");
  EXPECT_EQ(search["QueryArgs"].dump(), R"({"SearchTerm":"ann"})");
  EXPECT_EQ(search["Count"], 100);
  EXPECT_EQ(search["Offset"], 0);
}

TEST(SocialCommandQueryTest, FamiliesAddTheirKeyAfterTheAction) {
  Common::HttpFields query;
  // The three commands append to the same query. Two pairs in call order are expected at the end,
  // which also proves that the resolve command adds none.
  FindPlayersCommand find;
  EXPECT_EQ(find.ActionName(), "Search");
  find.AppendQueryArgs(query);
  ReportProfilePictureCommand report;
  EXPECT_EQ(report.ActionName(), "PlayerReporting");
  report.AppendQueryArgs(query);
  ResolveProfilesCommand resolve;
  resolve.AppendQueryArgs(query);
  EXPECT_THAT(query, ElementsAre(std::pair<std::string, std::string>("SearchAction", "FindPlayer"),
                                 std::pair<std::string, std::string>("ReportAction", "ProfilePicture")));
}

// The reply's own Successful and ErrorCode do not decide the outcome. A refusal with 1004 and no
// profile becomes 9100, while Successful false beside a valid profile becomes a success with 1000.
// A profile that is present but unusable gives 1003.
TEST(InitSocialReplyTest, SuccessIsDecidedByTheOwnProfile) {
  // Carries more than the id because an own profile of just {"PlayerId":3} is rejected as invalid,
  // as a case below shows.
  const std::string me = R"("CurrentPlayer":{"PlayerId":3,"AppId":1,"ScreenName":"Ann#1","AvatarUrl":"Avatar:Cat"})";
  struct Case {
    std::string name;
    std::string reply;
    bool successful;
    std::int32_t code;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"an empty object", "{}", false, 9100, ""},
      {"a refusal without a profile", R"({"Successful":false,"ErrorCode":1004})", false, 9100, ""},
      {"a profile whatever Successful says", "{\"Successful\":false," + me + "}", true, 1000, ""},
      {"a profile that is not an object", R"({"Successful":true,"CurrentPlayer":[]})", false, 1003,
       "Failed to deserialize current player json correctly"},
      {"an invalid profile", R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":{"PlayerId":3}})", false, 1003,
       "Server returned an invalid profile"},
      {"not JSON", "<html>", false, 1003, "Caught parse exception "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sink for each case keeps the error count below to this one reply.
    Engine::TestLogSink sink;
    const auto response = std::dynamic_pointer_cast<InitSocialResponse>(InitSocialCommand().ParseResponse(c.reply));
    // The cast gives null if the command returns another response type, so the test must stop here
    // before using the pointer.
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Successful, c.successful);
    EXPECT_EQ(response->ErrorCode, c.code);
    EXPECT_EQ(response->MyProfile != nullptr, c.successful);
    const auto errors = sink.MessagesAt(Engine::LogLevel::Error);
    // A missing profile fails quietly, while an unusable one or unreadable text logs exactly one
    // error. Only the start of the message is compared, since a parse exception adds its own text.
    if (c.logged.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1U);
      EXPECT_THAT(errors[0], ::testing::StartsWith(c.logged));
    }
  }
}

TEST(InitSocialReplyTest, FriendsBotsAndTheRawReply) {
  const std::string reply = R"({"Successful":true,"ErrorCode":0,"IsNew":true,
      "CurrentPlayer":{"PlayerId":3,"AppId":1,"ScreenName":"Ann#1","AvatarUrl":"Avatar:Cat"},
      "Friends":[{"PlayerId":8,"ScreenName":"Bo#2"},"not a profile",{"PlayerId":9}],
      "Bots":[100,101],"AvatarOptions":["Cat"]})";
  const auto response = std::dynamic_pointer_cast<InitSocialResponse>(InitSocialCommand().ParseResponse(reply));
  ASSERT_TRUE(response->Successful);
  EXPECT_TRUE(response->IsNew);
  // Three entries go in and two come out while the reply still succeeds, so an unusable friend
  // does not spoil the rest. A bad bot id, below, does.
  ASSERT_EQ(response->Friends.size(), 2U);
  EXPECT_EQ(response->Friends[0]->PlayerId, 8);
  EXPECT_THAT(response->Bots, ElementsAre(100, 101));
  // The parsed reply is kept as a whole, so keys such as this one can still be looked up in it
  // afterwards.
  EXPECT_TRUE(response->RawResponse.contains("AvatarOptions"));

  // A bot id that is not an integer makes the whole reply unreadable.
  EXPECT_THROW((void)InitSocialCommand().ParseResponse(
                   R"({"CurrentPlayer":{"PlayerId":3,"AppId":1,"ScreenName":"A","AvatarUrl":"x"},"Bots":[1,"2"]})"),
               std::exception);
}

// Here the reply's Successful flag counts first, unlike in the initial reply: {} fails with 1000
// instead of 9100, and a refusal keeps its own 9003. Only a reply that claims success is then held
// to having a valid profile, with 9100 for a missing one and 1003 for an unusable one.
TEST(CurrentPlayerReplyTest, TheProfileActionsNeedTheirOwnValidProfile) {
  struct Case {
    std::string name;
    std::string reply;
    bool successful;
    std::int32_t code;
  };
  // The code 1000 appears for a failure and for a success alike, in both cases because the reply
  // has no ErrorCode. Callers therefore need Successful to tell the two apart.
  const std::vector<Case> cases = {
      {"an empty object", "{}", false, 1000},
      {"a refusal", R"({"Successful":false,"ErrorCode":9003})", false, 9003},
      {"success without the profile", R"({"Successful":true,"ErrorCode":0})", false, 9100},
      {"a profile that is not an object", R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":5})", false, 1003},
      {"an invalid profile", R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":{"ScreenName":"A"}})", false, 1003},
      {"a valid profile",
       R"({"Successful":true,"CurrentPlayer":{"PlayerId":3,"AppId":1,"ScreenName":"A","AvatarUrl":"x"}})", true, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response =
        std::dynamic_pointer_cast<UpdateScreenNameResponse>(UpdateScreenNameCommand().ParseResponse(c.reply));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Successful, c.successful);
    EXPECT_EQ(response->ErrorCode, c.code);
    EXPECT_EQ(response->MyProfile != nullptr, c.successful);
  }
}

TEST(ProfilesReplyTest, EntriesKeysAndMissingResults) {
  const std::string valid = R"({"PlayerId":7,"AppId":1,"ScreenName":"Bo#2","AvatarUrl":"Avatar:Dog"})";
  Engine::TestLogSink sink;
  // The key " +7 " is trimmed and loses its plus sign, giving id 7. The null under 8 and the
  // incomplete profile under 9 stay in the list as ids with null profiles, so three entries are
  // expected.
  const auto good = std::dynamic_pointer_cast<BaseSearchCommandResponse>(FindPlayersCommand().ParseResponse(
      R"({"Successful":true,"ErrorCode":0,"SearchResults":{" +7 ":)" + valid + R"(,"8":null,"9":{"PlayerId":9}}})"));
  ASSERT_TRUE(good->Successful);
  ASSERT_EQ(good->Profiles.size(), 3U);
  EXPECT_EQ(good->Profiles[0].first, 7);
  ASSERT_NE(good->Profiles[0].second, nullptr);
  EXPECT_EQ(good->Profiles[1].second, nullptr);
  EXPECT_EQ(good->Profiles[2].second, nullptr);
  // One message for each unusable entry, in reply order. The search command asks for this logging;
  // the resolve command does not.
  EXPECT_THAT(sink.MessagesAt(Engine::LogLevel::Error), ElementsAre("Blob was null!", "Player 9 is invalid!"));

  // The reply claims success but has no "Results", so the reader turns it into a failure.
  const auto missing = std::dynamic_pointer_cast<ResolvePlayerProfilesResponse>(
      ResolveProfilesCommand().ParseResponse(R"({"Successful":true,"ErrorCode":0})"));
  EXPECT_FALSE(missing->Successful);
  EXPECT_EQ(missing->ErrorCode, 9100);

  // The entry under "7" is valid, but the exception for "seven" means no response is returned at
  // all, so it is lost too.
  EXPECT_THROW((void)ResolveProfilesCommand().ParseResponse(R"({"Successful":true,"Results":{"7":)" + valid +
                                                            R"(,"seven":{}}})"),
               std::exception);
  // An empty array is not taken as "no results": anything but an object throws.
  EXPECT_THROW((void)ResolveProfilesCommand().ParseResponse(R"({"Successful":true,"Results":[]})"), std::exception);
}

// The logs are uploaded: a reply read by a command is logged by what a person needs (its action, outcome and size),
// never whole, since a team's reply carries its chat room's signature.
TEST(SocialCommandsTest, AReplyReachesTheLogOnlyAsItsActionOutcomeAndSize) {
  constexpr const char* kSecret = "room-signature-5EB6";
  const std::string chatRoom = Common::JsonValue{{"RoomId", "team-2"}, {"MaxHistory", 25}, {"Signature", kSecret},
                                                 {"RoomType", "Team"}, {"Language", "EN"}, {"RoomName", "Otters"}}
                                   .dump();
  LeagueManager leagues;
  CreateTeamCommand team;
  RefreshLeagueCommand league(leagues);
  const GlobalRegisterEventCommand global;
  struct Case {
    const char* name;
    // Held by reference to keep the derived command's own ParseResponse. The commands are declared
    // before the table so that they outlive it.
    const BaseSocialCommand& command;
    std::string reply;
  };
  // The marked text sits in a different place each time: nested in the chat room, in a refusal's
  // note and in a top-level token. Hiding one known key would not be enough to pass.
  const std::vector<Case> cases = {
      {"a team's", team, R"({"Successful":true,"ErrorCode":0,"ChatRoom":)" + chatRoom + "}"},
      {"a league's", league,
       std::string(R"({"Successful":false,"ErrorCode":5000,"Note":")") + kSecret +
           R"(","Player":{"PlayerId":41,"ScreenName":"Ada#1","CurrentLeague":"silver"}})"},
      {"the events' registration", global,
       std::string(R"({"Successful":true,"ErrorCode":0,"Token":")") + kSecret + "\"}"},
  };
  // Every level, as a device whose remote settings ask for the debug lines logs them.
  const Engine::LogLevel level = Engine::Logger::MinimumLevel();
  // The level belongs to the whole process, so the earlier value is saved first and put back after
  // the loop for the tests that follow.
  Engine::Logger::SetMinimumLevel(Engine::LogLevel::Trace);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink log;
    (void)c.command.ParseResponse(c.reply);
    EXPECT_TRUE(log.Matching(kSecret).empty());
    const std::vector<Engine::TestLogSink::Line> got = log.Matching("Got response");
    // Exactly one summary line is expected for each reply, so dropping the line altogether fails
    // the test as well.
    ASSERT_EQ(got.size(), 1U);
    // The size is that of the reply text as it was passed in, counted in bytes and not in
    // characters.
    EXPECT_THAT(got[0].message, ::testing::HasSubstr(std::to_string(c.reply.size()) + " bytes"));
  }
  Engine::Logger::SetMinimumLevel(level);
}

}  // namespace
}  // namespace Vevidu::Services::Social
