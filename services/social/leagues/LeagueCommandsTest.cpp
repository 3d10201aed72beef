/*
 * Checks what the league commands send and how they treat replies. `EveryCommand` supplies one of
 * each kind, `Shape` reduces a command to one comparable line, and a table of replies is run
 * through all of them against a real `LeagueManager`. The tests call `PostBody` and
 * `ParseResponse` directly, so no request is sent. The last test covers the leaderboard, which a
 * refresh alone may replace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/PlayerProfile.h"
#include "services/social/leagues/ClaimLeagueRewardsCommand.h"
#include "services/social/leagues/IncrementLeagueScoreCommand.h"
#include "services/social/leagues/LeagueAdminCommand.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/social/leagues/RefreshLeagueCommand.h"
#include "services/social/leagues/RegisterForLeaguesCommand.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// `regex_match` must match the whole text, so extra characters or upper-case digits make a token
// bad.
const std::regex GuidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
// The order matters: `Shape` compares these names by position with the first seven keys of each
// body.
const std::vector<std::string> SessionKeys = {"DeviceId",         "Platform",   "AppId",   "GameSessionToken",
                                              "UserSessionToken", "AppVersion", "Language"};

// The order and the values 35, 7 and "SimulateEnd" are repeated in the expected lines of the first
// test, so a change here needs one there. The number of commands also fixes the hook counts of 10
// and 5 in the reply test.
std::vector<std::unique_ptr<BaseLeagueCommand>> EveryCommand(LeagueManager& manager) {
  std::vector<std::unique_ptr<BaseLeagueCommand>> all;
  all.push_back(std::make_unique<RegisterForLeaguesCommand>(manager));
  auto increment = std::make_unique<IncrementLeagueScoreCommand>(manager);
  increment->Amount = 35;
  all.push_back(std::move(increment));
  all.push_back(std::make_unique<RefreshLeagueCommand>(manager));
  all.push_back(std::make_unique<ClaimLeagueRewardsCommand>(manager, 7));
  all.push_back(std::make_unique<LeagueAdminCommand>(manager, "SimulateEnd"));
  return all;
}

// The query's family key and the body's own keys after the session's, a fresh "AdToken" shown by its form.
std::string Shape(const BaseLeagueCommand& command) {
  Common::HttpFields query;
  command.AppendQueryArgs(query);
  std::string out = command.ActionName();
  for (const auto& [key, value] : query) out += " " + key + "=" + value;
  JsonValue body = JsonValue::parse(command.PostBody());
  std::size_t index = 0;
  for (const auto& [key, value] : body.items()) {
    // The session's keys are checked by name and left out of the line, since their values are not
    // what these tests compare.
    if (index < SessionKeys.size()) {
      EXPECT_EQ(key, SessionKeys[index]) << out;
    } else if (key == "AdToken") {
      out += std::regex_match(value.get<std::string>(), GuidForm) ? " AdToken=<guid>" : " AdToken=<bad>";
    } else {
      // The value is written as JSON, so a text keeps its quotes: `Amount=35`, but
      // `AdminActionType="SimulateEnd"`.
      out += " " + key + "=" + Accounts::ServiceCommand::Write(value);
    }
    ++index;
  }
  return out;
}

TEST(LeagueCommandsTest, EachCommandSendsItsActionAndKeys) {
  LeagueManager manager;
  const std::vector<std::string> expected = {
      "League LeagueAction=Register SkipAutoJoin=true",
      "League LeagueAction=IncrementScore AdToken=<guid> Amount=35",
      "League LeagueAction=Refresh AdToken=<guid>",
      "League LeagueAction=ClaimRewards AdToken=<guid> Season=7",
      "League LeagueAction=AdminAction AdminActionType=\"SimulateEnd\"",
  };
  const auto commands = EveryCommand(manager);
  // Stops the test on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(commands.size(), expected.size());
  for (std::size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(Shape(*commands[i]), expected[i]);
}

TEST(LeagueCommandsTest, EveryBodyOfAnIncrementCarriesAFreshTokenAndTheSameAmount) {
  LeagueManager manager;
  IncrementLeagueScoreCommand command(manager);
  // `AdToken` stays empty, which is the case where each body gets a token of its own.
  command.Amount = 12;
  const JsonValue first = JsonValue::parse(command.PostBody());
  const JsonValue second = JsonValue::parse(command.PostBody());
  EXPECT_NE(first["AdToken"], second["AdToken"]);
  EXPECT_EQ(first["Amount"], 12);
  EXPECT_EQ(second["Amount"], 12);
}

const char* const NewPlayer =
    R"({"PlayerId":41,"ScreenName":"Ada#1","CurrentLeague":"silver","LeagueSeason":3,"LeaguePoints":120})";

// One reply and what every command must make of it, whichever action was sent.
struct ReplyCase {
  const char* name;
  std::string reply;
  bool successful;
  std::int32_t errorCode;
  // Whether the manager's player became the reply's.
  bool applied;
  // A part of the message that must be logged; when empty, the log is not checked for one.
  std::string logged;
};

TEST(LeagueCommandsTest, TheProfileIsAppliedBeforeTheFlagsAndAReplyWithoutItIsUnreadable) {
  // Without flags the reader falls back to false and 1000. Each reply without a usable player
  // gives 1003, even where the reply itself says 5000 or claims success.
  const std::vector<ReplyCase> cases = {
      {"success", std::string(R"({"Successful":true,"ErrorCode":0,"Player":)") + NewPlayer + "}", true, 0, true, ""},
      {"refused with a player", std::string(R"({"Successful":false,"ErrorCode":5000,"Player":)") + NewPlayer + "}",
       false, 5000, true, ""},
      {"flags absent with a player", std::string(R"({"Player":)") + NewPlayer + "}", false, 1000, true, ""},
      {"refused without a player", R"({"Successful":false,"ErrorCode":5000})", false, 1003, false, ""},
      {"null player", R"({"Successful":true,"Player":null})", false, 1003, false,
       "Failed to deserialize current player json correctly"},
      {"player as text", R"({"Successful":true,"Player":"41"})", false, 1003, false,
       "Failed to deserialize current player json correctly"},
      {"a list", "[1,2]", false, 1003, false, "Failed to parse json correctly"},
      {"not json", "{oops", false, 1003, false, "Caught parse exception "},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LeagueManager manager;
    int hookCalls = 0;
    manager.OnMyProfileUpdated = [&](const std::shared_ptr<PlayerProfile>&) { ++hookCalls; };
    const auto before = std::make_shared<PlayerProfile>();
    before->PlayerId = 41;
    manager.UpdateMyState(before);
    // Seeding the manager above has already called the hook, so the count restarts to cover the
    // loop alone.
    hookCalls = 0;
    for (const auto& command : EveryCommand(manager)) {
      // Puts the old player back before each command; otherwise a profile applied by the previous
      // command would still be there and blur the check.
      manager.UpdateMyState(before);
      // A new sink for each command keeps the count of "Got response " lines below to that one
      // command.
      Engine::TestLogSink log;
      const auto response = std::dynamic_pointer_cast<BaseLeagueCommandResponse>(command->ParseResponse(c.reply));
      ASSERT_NE(response, nullptr);
      EXPECT_EQ(response->Successful, c.successful) << command->LeagueAction();
      EXPECT_EQ(response->ErrorCode, c.errorCode) << command->LeagueAction();
      if (c.applied) {
        ASSERT_NE(response->MyUpdatedState, nullptr);
        // Compares pointers: the manager must hold the very profile object that the response
        // carries, not an equal copy.
        EXPECT_EQ(manager.CurrentPlayer(), response->MyUpdatedState);
        EXPECT_EQ(manager.CurrentLeague(), "silver");
        EXPECT_EQ(manager.PlayerSeason(), 3);
      } else {
        // An unreadable reply must leave the seeded player object in place.
        EXPECT_EQ(manager.CurrentPlayer(), before) << command->LeagueAction();
      }
      if (!c.logged.empty()) {
        EXPECT_FALSE(log.Matching(c.logged).empty()) << command->LeagueAction();
      }
      const bool logsReply = command->LeagueAction() != "Register" && command->LeagueAction() != "AdminAction";
      // The summary is expected for unreadable replies too, so the count depends on the command
      // and not on the case.
      EXPECT_EQ(log.Matching("Got response ").size(), logsReply ? 1U : 0U) << command->LeagueAction();
    }
    // One hook call per command for the seeding, and one more for each applied reply.
    EXPECT_EQ(hookCalls, c.applied ? 10 : 5);
  }
}

// The first reply is refused with 5000 and still sets the board, so the board does not depend on
// "Successful".
TEST(LeagueCommandsTest, ARefreshReplacesTheBoardOnlyWhenItsReplyCarriesOne) {
  LeagueManager manager;
  RefreshLeagueCommand refresh(manager);
  const std::string withBoard =
      std::string(R"({"Successful":false,"ErrorCode":5000,"Player":)") + NewPlayer +
      R"(,"Leaderboard":{"EventId":9,"Scores":[{"PlayerId":7,"Score":50},{"PlayerId":41,"Score":20}]}})";
  (void)refresh.ParseResponse(withBoard);
  const auto board = manager.LeagueLeaderboard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->EventId, 9);
  ASSERT_EQ(board->Members.size(), 2U);
  ASSERT_TRUE(board->Me);
  // Ranks count from zero: player 41 with 20 points stands behind player 7 with 50, which gives 1.
  EXPECT_EQ(board->Me->Rank, 1);

  (void)refresh.ParseResponse(std::string(R"({"Successful":true,"Player":)") + NewPlayer + "}");
  // The same pointer shows that the board was kept and not rebuilt.
  EXPECT_EQ(manager.LeagueLeaderboard(), board);
  // Another command's "Leaderboard" is not read.
  IncrementLeagueScoreCommand increment(manager);
  (void)increment.ParseResponse(std::string(R"({"Successful":true,"Player":)") + NewPlayer +
                                R"(,"Leaderboard":{"EventId":10,"Scores":[]}})");
  // Event 10 with its empty score list must not displace the board of event 9.
  EXPECT_EQ(manager.LeagueLeaderboard(), board);
}

}  // namespace
}  // namespace Vevidu::Services::Social
