/*
 * Checks how a full match record is read from JSON, and what the parsed match then answers about
 * expiry, deposits, outcomes and league keys. The fixture sets up a clock, a local player and an
 * initialised match manager, because the parse looks up formats in that manager. Tests start from
 * the valid match that MatchObjects::Match builds, change single keys and parse the result through
 * the fixture's helper. The log sink is a member, so it also holds lines from set-up and from
 * earlier parses until a test clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "game/player/player.pb.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/testing/MatchObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// The ids must differ, since several cases tell by the id whether a value came from the creator or
// from the active player.
constexpr std::int64_t kMe = 42;
constexpr std::int64_t kThem = 7;

// A manager that knows the "Default" and "Fast" formats, and the player 42 as the local player.
class MatchRecordParseTest : public ::testing::Test {
 protected:
  // The clock and the player are put in place before Init runs. Init gets a "MatchState" reply for
  // player 42 with an empty list.
  MatchRecordParseTest() {
    me.set_id(kMe);
    Game::ServiceLocator::SetTime(&clock);
    Game::HubScope::StandInPlayer(nullptr, &me);
    InitSocialResult init;
    init.RawResponse = JsonValue{{"MatchState", MatchObjects::MatchState(kMe, {})}};
    const auto loaded = manager.Init(social, init, &clock);
    // Init must have finished by the time the constructor returns, as nothing here waits for it.
    // An ASSERT cannot be used in a constructor, because it returns from the function.
    EXPECT_TRUE(loaded.IsCompleted());
  }

  // Parses `raw` and checks the return value. The match is handed back even when the parse fails,
  // so a caller that expects false gets a partly filled object.
  std::shared_ptr<Match> Parse(const JsonValue& raw, bool expected) {
    auto match = std::make_shared<Match>();
    EXPECT_EQ(match->Parse(raw, &manager), expected) << raw.dump();
    return match;
  }

  game::Player me;
  Game::FakeTimeManager clock{Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc)};
  Game::HubScope hubs;
  Common::HttpRequestManager requests;
  // Takes `requests` in its initialiser, so that member has to be declared first.
  SocialManager social{requests};
  MatchManager manager;
  Engine::TestLogSink logs;
};

TEST_F(MatchRecordParseTest, AServiceMatchReadsEveryKey) {
  JsonValue raw = MatchObjects::Match("m1", kMe, kThem);
  raw["Locale"] = "de-DE";
  raw["LastMoveShortDescription"] = "scored 120";
  raw["GameMeta"] = "meta";
  raw["QueueName"] = "classic";
  raw["IsBotMatch"] = false;
  raw["Stakes"] = 60;
  raw["MatchStakes"] = JsonValue::parse(R"({"42": {"Results": {"42": {"BaseScore": 1500, "Delta": 20}}}})");
  // Of the three elements only the first is an object; 3 and null are skipped without failing the
  // match, which leaves one message.
  raw["ChatMessages"] = JsonValue::parse(R"([{"Body": "hi", "SentBy": 7, "SentOn": 5}, 3, null])");
  raw["FormatName"] = "Fast";
  const auto match = Parse(raw, true);
  EXPECT_EQ(match->UniqueId, "m1");
  EXPECT_EQ(match->Players, (std::vector<std::int64_t>{kMe, kThem}));
  EXPECT_EQ(match->CreatedBy, kThem);
  EXPECT_EQ(match->Locale, "de-DE");
  EXPECT_EQ(match->LastMoveOn, 1'700'000'000);
  EXPECT_EQ(match->StakesAmount, 60);
  ASSERT_NE(match->Stakes, nullptr);
  EXPECT_EQ(match->Stakes->Outcomes.at(kMe)->Results.at(kMe).Delta, 20);
  ASSERT_EQ(match->ChatMessages.size(), 1u);
  EXPECT_EQ(match->ChatMessages[0].Body, "hi");
  EXPECT_EQ(match->ChatRoom.RoomId, "match-m1");
  EXPECT_EQ(match->ReadStorageURL.BlobName, "match-m1");
  EXPECT_EQ(match->WriteStorageURL.Action, Common::SignedUrlAction::Post);
  ASSERT_NE(match->Format, nullptr);
  // Compares pointers: the match refers to the format the manager holds, not to a copy with equal
  // values.
  EXPECT_EQ(match->Format, manager.FindFormat("Fast"));
  ASSERT_NE(match->DeserializedGameState(), nullptr);
  EXPECT_EQ(match->DeserializedGameState()->match_id(), "m1");
  EXPECT_EQ(match->Mode(), "classic");
  EXPECT_EQ(match->ContainingManager, &manager);
}

// One row of the record table: `change` spoils or extends a valid match before the parse, and
// `check` looks at the result.
struct RecordCase {
  const char* name;
  std::function<void(JsonValue&)> change;
  bool parses;
  // A line the parse logs; empty for none to look for.
  std::string logged;
  std::function<void(const Match&)> check = nullptr;
};

// The built match has 7 as its creator and 42 as its active player. When one of the two keys is
// erased, the other fills the gap: without "CreatedBy" the creator becomes 42, and without
// "ActivePlayer" the active player becomes 7. Only when both are gone does the parse fail.
TEST_F(MatchRecordParseTest, RequiredKeysAndRepairs) {
  const std::vector<RecordCase> cases = {
      {"no unique id", [](JsonValue& m) { m.erase("UniqueId"); }, false, "Failed to parse match, missing unique id"},
      {"creator taken from the active player", [](JsonValue& m) { m.erase("CreatedBy"); }, true, "",
       [](const Match& m) { EXPECT_EQ(m.CreatedBy, kMe); }},
      {"neither creator nor active player",
       [](JsonValue& m) {
         m.erase("CreatedBy");
         m.erase("ActivePlayer");
       },
       false, "Neither active player nor created by was set for match m1"},
      {"active player taken from the creator", [](JsonValue& m) { m.erase("ActivePlayer"); }, true, "",
       [](const Match& m) { EXPECT_EQ(m.ActivePlayer, kThem); }},
      {"players missing", [](JsonValue& m) { m.erase("Players"); }, false,
       "Failed to parse match, no players were present"},
      {"players null", [](JsonValue& m) { m["Players"] = nullptr; }, false,
       "Failed to parse match, no players were present"},
      {"players empty", [](JsonValue& m) { m["Players"] = JsonValue::array(); }, false,
       "Failed to parse match, fewer than 1 players were present"},
      {"a player id that is text",
       [](JsonValue& m) {
         // The second id is text, although its digits would read as 7; one such element fails the
         // whole match.
         m["Players"] = {kMe, "7"};
       },
       false, "a player id was not an integer"},
      {"no status", [](JsonValue& m) { m["Status"] = ""; }, false, "Failed to parse match, no status was set"},
      {"no read url", [](JsonValue& m) { m.erase("ReadStorageURL"); }, false,
       "Failed to parse match, no read url was provided"},
      {"broken read url", [](JsonValue& m) { m["ReadStorageURL"].erase("FullUrl"); }, false,
       "Failed to parse read storage url"},
      {"write url not an object", [](JsonValue& m) { m["WriteStorageURL"] = "https://x"; }, false,
       "Failed to parse match, no write url was provided"},
      {"broken write url", [](JsonValue& m) { m["WriteStorageURL"]["Action"] = "Put"; }, false,
       "Failed to parse write storage url"},
      {"no chat room", [](JsonValue& m) { m.erase("ChatRoomConfiguration"); }, false,
       "Failed to parse match - no chat settings provided"},
      {"chat room of an unknown type", [](JsonValue& m) { m["ChatRoomConfiguration"]["RoomType"] = "Lobby"; }, false,
       "Failed to parse match - chat settings did not parse correctly"},
      {"empty format name is Default", [](JsonValue& m) { m["FormatName"] = ""; }, true,
       "Match Format Details. Name: Default", [](const Match& m) { EXPECT_EQ(m.FormatName, "Default"); }},
      {"unknown format", [](JsonValue& m) { m["FormatName"] = "Marathon"; }, false,
       "Failed to parse format configuration Marathon for match m1"},
      {"own format rules", [](JsonValue& m) { m["FormatRules"] = MatchObjects::Format("Marathon", 5); }, true, "",
       [](const Match& m) { EXPECT_EQ(m.Format->ExpirySeconds, 5); }},
      {"game state as an object, not a string", [](JsonValue& m) { m["SerializedGameState"] = R"({"matchId":"m1"})"; },
       false, "Caught exception deserializing inline match state"},
      {"game state of another match id",
       [](JsonValue& m) { m["SerializedGameState"] = MatchObjects::SerializedState(R"({"matchId":"m9"})"); }, true,
       "had a match Id that was set: m9, but differs from this match id: m1",
       [](const Match& m) { EXPECT_EQ(m.DeserializedGameState()->match_id(), "m1"); }},
      {"no game state", [](JsonValue& m) { m.erase("SerializedGameState"); }, true, "",
       [](const Match& m) { EXPECT_EQ(m.DeserializedGameState(), nullptr); }},
      {"no bot move", [](JsonValue& m) { m["BotNextMoveRaw"] = "0"; }, true, "",
       [](const Match& m) { EXPECT_EQ(m.PendingTurn, nullptr); }},
      {"a planned bot move",
       [](JsonValue& m) {
         // The planned state names no match id. The check below expects "m1", so the parse has to
         // fill it in from the match.
         m["BotNextMoveRaw"] = R"({"mode":"classic"})";
         m["BotActsOn"] = 1'700'000'500;
         m["BotMatchChatText"] = "gg";
       },
       true, "",
       [](const Match& m) {
         ASSERT_NE(m.PendingTurn, nullptr);
         EXPECT_EQ(m.PendingTurn->HappensOn, 1'700'000'500);
         EXPECT_EQ(m.PendingTurn->NewGameState.match_id(), "m1");
         EXPECT_EQ(m.PendingTurn->BotChatMessagePendingText, "gg");
       }},
      {"a bot move that does not parse", [](JsonValue& m) { m["BotNextMoveRaw"] = "{not json"; }, false,
       "Failed to parse pending turn"},
      {"deposits keep positive amounts of player ids",
       [](JsonValue& m) { m["DepositedStakes"] = JsonValue::parse(R"({"12": 0, "x": 5, "13": 40, "14": "9"})"); }, true,
       "Failed parsing what should have been a pid in deposited stakes x",
       [](const Match& m) {
         // "12" holds zero, "x" is no player id and "14" holds text, so only 40 for player 13
         // remains. None of the bad entries fails the match.
         EXPECT_EQ(m.DepositedStakes, (std::map<std::int64_t, std::int64_t>{{13, 40}}));
       }},
      {"broken stakes leave no stakes",
       [](JsonValue& m) {
         // Builds {"x": {}}, whose winner is no id. The stakes fail to parse, yet the match itself
         // still succeeds with a null `Stakes`.
         m["MatchStakes"] = JsonValue{{"x", JsonValue::object()}};
       },
       true, "Failed to parse stakes", [](const Match& m) { EXPECT_EQ(m.Stakes, nullptr); }},
      {"a draw", [](JsonValue& m) { m["WinningPlayers"] = {0}; }, true, "",
       [](const Match& m) { EXPECT_TRUE(m.WasDraw()); }},
      {"no draw", [](JsonValue& m) { m["WinningPlayers"] = {42}; }, true, "",
       [](const Match& m) { EXPECT_FALSE(m.WasDraw()); }},
      {"a bot that never passed the turn back",
       [](JsonValue& m) {
         // A bot match in which the other player is active and no bot turn is scheduled would be
         // stuck, so the parse gives the turn back to 42.
         m["IsBotMatch"] = true;
         m["ActivePlayer"] = kThem;
       },
       true, "Bot failed to pass turn back for some reason", [](const Match& m) { EXPECT_EQ(m.ActivePlayer, kMe); }},
      {"a bot with its turn scheduled",
       [](JsonValue& m) {
         m["IsBotMatch"] = true;
         m["ActivePlayer"] = kThem;
         // With a time in "BotActsOn" the turn stays with 7. That time lies before the fixture's
         // clock, so a due time in the past counts as scheduled too.
         m["BotActsOn"] = 1'700'000'100;
       },
       true, "", [](const Match& m) { EXPECT_EQ(m.ActivePlayer, kThem); }},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    // Built anew for each row, so that a change made by one row does not reach the next.
    JsonValue raw = MatchObjects::Match("m1", kMe, kThem);
    c.change(raw);
    const auto match = Parse(raw, c.parses);
    if (!c.logged.empty()) {
      EXPECT_FALSE(logs.Matching(c.logged).empty()) << c.logged;
    }
    if (c.check) c.check(*match);
  }
  // The deposit entry "x" is one line; the text value of "14" is another.
  logs.Clear();
  JsonValue deposits = MatchObjects::Match("m1", kMe, kThem);
  deposits["DepositedStakes"] = JsonValue::parse(R"({"x": 5, "14": "9"})");
  Parse(deposits, true);
  // The loop above only asks whether a line exists. Counting also catches an entry that is
  // reported twice.
  EXPECT_EQ(logs.Matching("deposited stakes").size(), 1u);
  EXPECT_EQ(logs.Matching("unsupported stake value string").size(), 1u);
}

TEST_F(MatchRecordParseTest, ExpiryDepositsOutcomesAndLeagueKeys) {
  JsonValue raw = MatchObjects::Match("m1", kMe, kThem);
  raw["CanBeExpired"] = true;
  // The clock stands at 2024-05-01 12:00 UTC (1714564800); "Default" expires after a day.
  raw["LastMoveOn"] = 1'714'564'800 - 86'400 + 90;
  // The last move was 86400 - 90 seconds ago and the format allows 86400, which leaves 90.
  EXPECT_EQ(Parse(raw, true)->SecondsTillExpires(), 90);
  raw["LastMoveOn"] = 1'714'564'800 - 86'400 - 10;
  // An overdue match gives a negative number instead of stopping at zero: 86410 seconds have
  // passed, 10 too many.
  EXPECT_EQ(Parse(raw, true)->SecondsTillExpires(), -10);
  // Each of these changes alone turns expiry off: a complete match, a single player, the flag set
  // to false, or a turn count of zero.
  for (const auto& change : std::vector<std::function<void(JsonValue&)>>{
           [](JsonValue& m) { m["Status"] = "Complete"; }, [](JsonValue& m) { m["Players"] = {kMe}; },
           [](JsonValue& m) { m["CanBeExpired"] = false; }, [](JsonValue& m) { m["TurnCount"] = 0; }}) {
    // A copy of the match that is 10 seconds overdue. Without the change it would answer -10, so
    // the expected value can only come from the change.
    JsonValue never = raw;
    change(never);
    EXPECT_EQ(Parse(never, true)->SecondsTillExpires(), Match::NeverExpires) << never.dump();
  }

  JsonValue stakes = MatchObjects::Match("m1", kMe, kThem);
  stakes["Stakes"] = 600;
  stakes["Difficulty"] = "Hard";
  // Only player 42 has paid in, which separates the two deposit checks below.
  stakes["DepositedStakes"] = {{"42", 600}};
  stakes["MatchStakes"] = JsonValue::parse(
      R"({"42": {"Results": {"42": {"BaseScore": 1500, "Delta": 20}, "7": {"BaseScore": 1480, "Delta": -20}}}})");
  auto match = Parse(stakes, true);
  EXPECT_TRUE(match->HasCurrentPlayerDepositedStakes());
  EXPECT_FALSE(match->HasOpponentDepositedStakes());
  // With stakes the key joins the difficulty and the amount: "Hard" and 600 give
  // "WinHardStakesMatch600".
  EXPECT_EQ(match->GetLeagueActionKey(), "WinHardStakesMatch600");
  // The stakes do hold an outcome for 42, but it is withheld, with a log line, while the match is
  // not complete.
  EXPECT_EQ(match->GetOutcome(kMe), nullptr);
  EXPECT_FALSE(logs.Matching("Watch was not complete").empty());
  stakes["Status"] = "Complete";
  stakes["WinningPlayers"] = {kMe};
  // Parsed again because the changes above touch only the JSON; the earlier match object does not
  // see them.
  match = Parse(stakes, true);
  ASSERT_NE(match->GetOutcome(kMe), nullptr);
  // The outcome is looked up by winner and covers both players: should 42 win, 7 loses 20.
  EXPECT_EQ(match->GetOutcome(kMe)->Results.at(kThem).Delta, -20);
  // The stakes list no outcome with 7 as the winner, so the answer is null and a line is logged.
  EXPECT_EQ(match->GetOutcome(kThem), nullptr);
  EXPECT_FALSE(logs.Matching("Stakes had no outcome for winning player").empty());

  JsonValue duel = MatchObjects::Match("m2", kMe, kThem);
  duel["Difficulty"] = "Hard";
  // The manager does not know "Duel", and an unknown format name fails the parse, so the match
  // brings its own rules.
  duel["FormatRules"] = MatchObjects::Format("Duel", 0);
  duel["FormatName"] = "Duel";
  // This match sets no stakes, and its key ends in the format name instead of an amount.
  EXPECT_EQ(Parse(duel, true)->GetLeagueActionKey(), "WinHardMatchDuel");
}

}  // namespace
}  // namespace Vevidu::Services::Social
