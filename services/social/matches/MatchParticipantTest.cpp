/*
 * Checks how participant records and match stakes are read from JSON, mostly through tables of
 * cases. A case holds the input text, the expected return value, a log line to look for and, for
 * participants, a function that inspects the parsed record. The loops run the table against a
 * fresh object per case and share one log sink, which they clear in between. Separate checks cover
 * a state from the shared test builder and the pointers that link stakes, outcomes and player
 * entries.
 */
#include "services/social/matches/MatchParticipant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchStakes.h"
#include "services/social/matches/testing/MatchObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// One row of the participant table. A row that leaves out `check` tests just the return value and
// the log line.
struct ParticipantCase {
  const char* name;
  const char* json;
  bool parses;
  // A line the parse logs; empty for none to look for.
  std::string logged;
  std::function<void(const MatchParticipant&)> check = nullptr;
};

TEST(MatchParticipantTest, ParseCases) {
  const std::vector<ParticipantCase> cases = {
      {"no keys at all", "{}", true, "Match participant had no scores?",
       [](const MatchParticipant& p) {
         // The defaults matter here: a state without keys still parses, and only the missing
         // scores are logged.
         EXPECT_EQ(p.PlayerId, 0);
         EXPECT_TRUE(p.ActiveMatches.empty());
         EXPECT_TRUE(p.Scores.empty());
         EXPECT_TRUE(p.ScheduledBotMatches.empty());
         EXPECT_EQ(p.MatchLimit, 0);
       }},
      {"negative player id", R"({"PlayerId": -5})", false, "Failed to parse match participant bad player id"},
      {"an active match that is a number", R"({"ActiveMatches": ["m1", 7]})", false,
       "Failed to parse match participant active matches"},
      {"a null active match is skipped", R"({"ActiveMatches": ["m1", null]})", true, "",
       [](const MatchParticipant& p) { EXPECT_EQ(p.ActiveMatches, std::vector<std::string>{"m1"}); }},
      {"a recent level that is a bool", R"({"RecentLevels": [true]})", false,
       "Failed to parse match participant recent levels"},
      {"block list keys that are ids", R"({"BlockList": {"17": true, "abc": true, "23": 0}})", true, "",
       [](const MatchParticipant& p) {
         // "abc" is no id and drops out, while 23 stays although its value is 0, because the
         // values are not looked at.
         EXPECT_EQ(p.BlockedPlayers, (std::vector<std::int64_t>{17, 23}));
         EXPECT_TRUE(p.IsBlocked(23));
         EXPECT_FALSE(p.IsBlocked(5));
       }},
      {"scores keep integers only", R"({"Scores": {"Default": 1500, "Fast": "high", "Big": 5000000000}})", true, "",
       [](const MatchParticipant& p) {
         // "Fast" holds text and is dropped. 5000000000 does not fit in 32 bits, so this also
         // shows that scores keep their full width.
         EXPECT_EQ(p.Scores, (std::map<std::string, std::int64_t>{{"Default", 1500}, {"Big", 5'000'000'000}}));
       }},
      {"a scheduled bot match without an opponent",
       R"({"ScheduledBotMatches": [{"UniqueId": "s1", "FiresOn": 100}, {"UniqueId": "s2", "FiresOn": 200, "Opponent": 9}, 4]})",
       true, "Failed to parse scheduled bot match, was missing opponent id",
       [](const MatchParticipant& p) {
         // Of the three elements, s1 lacks an opponent and 4 is no object, which leaves s2. The
         // ASSERT guards the index below it; on failure it leaves this lambda only, and the loop
         // goes on with the next case.
         ASSERT_EQ(p.ScheduledBotMatches.size(), 1u);
         EXPECT_EQ(p.ScheduledBotMatches[0].UniqueId, "s2");
         EXPECT_EQ(p.ScheduledBotMatches[0].OpponentId, 9);
       }},
      {"scheduled bot matches without an id or time",
       R"({"PreviouslyScheduledBotMatches": [{"FiresOn": 1, "Opponent": 2}, {"UniqueId": "s", "Opponent": 2}]})", true,
       "Failed to parse scheduled bot match, was missing scheduled time",
       [](const MatchParticipant& p) { EXPECT_TRUE(p.PreviouslyScheduledBotMatches.empty()); }},
      {"pending invitations from player 0 and from nobody",
       R"({"PendingInvitations": [{"UniqueId": "i1", "SentOn": 10, "FromPlayer": 0}, {"UniqueId": "i2", "SentOn": 10, "FromPlayer": -1}, {"UniqueId": "i3", "SentOn": 10}]})",
       true, "Failed to parse pending invite, was missing opponent id",
       [](const MatchParticipant& p) {
         // Player 0 is accepted as a sender. The invitation from -1 and the one without
         // "FromPlayer" are both dropped, so a missing sender is not mistaken for player 0.
         ASSERT_EQ(p.PendingInvitations.size(), 1u);
         EXPECT_EQ(p.PendingInvitations[0].UniqueId, "i1");
         EXPECT_EQ(p.PendingInvitations[0].FromPlayer, 0);
       }},
      {"player ids beyond 32 bits are kept whole",
       R"({"ScheduledBotMatches": [{"UniqueId": "s1", "FiresOn": 100, "Opponent": 9000000001}], "PendingInvitations": [{"UniqueId": "i1", "SentOn": 10, "FromPlayer": 9000000002}]})",
       true, "",
       [](const MatchParticipant& p) {
         ASSERT_EQ(p.ScheduledBotMatches.size(), 1u);
         // Cut to 32 bits, 9000000001 would come out as 410065409.
         EXPECT_EQ(p.ScheduledBotMatches[0].OpponentId, 9'000'000'001);
         ASSERT_EQ(p.PendingInvitations.size(), 1u);
         EXPECT_EQ(p.PendingInvitations[0].FromPlayer, 9'000'000'002);
       }},
      {"recent activity keeps integers", R"({"RecentPlayerActivity": [3, "x", 4]})", true, "",
       [](const MatchParticipant& p) {
         EXPECT_EQ(p.RecentPlayerActivity, (std::vector<std::int64_t>{3, 4}));
       }},
      {"counters", R"({"MatchLimit": 8, "InviteStrikes": 2, "LastInviteSent": 1700000000})", true, "",
       [](const MatchParticipant& p) {
         EXPECT_EQ(p.MatchLimit, 8);
         EXPECT_EQ(p.InviteStrikes, 2);
         EXPECT_EQ(p.LastInviteSent, 1'700'000'000);
       }},
  };
  Engine::TestLogSink logs;
  for (const ParticipantCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink outlives the cases, so without this a line logged by an earlier case could satisfy
    // the search of a later one.
    logs.Clear();
    // A new record per case keeps lists filled by one case out of the next.
    MatchParticipant participant;
    // The parse only stores the manager pointer, so null is enough here.
    EXPECT_EQ(participant.BaseParse(JsonValue::parse(c.json), nullptr), c.parses);
    if (!c.logged.empty()) {
      // Matching looks for the text among the logged lines; further lines do not fail the case.
      EXPECT_FALSE(logs.Matching(c.logged).empty()) << c.logged;
    }
    if (c.check) c.check(participant);
  }
}

// The default score of 1500 and the limit of 20 are not passed in; they come from
// MatchObjects::Participant, so a change to that builder must be followed here.
TEST(MatchParticipantTest, AStateAsTheServiceWritesIt) {
  MatchParticipant participant;
  ASSERT_TRUE(participant.BaseParse(MatchObjects::Participant(42, {"m1", "m2"}), nullptr));
  EXPECT_EQ(participant.PlayerId, 42);
  EXPECT_EQ(participant.ActiveMatches, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(participant.Scores.at("Default"), 1500);
  EXPECT_EQ(participant.MatchLimit, 20);
}

// One row of the stakes table. It has no check function; the contents of a good parse are examined
// after the loop.
struct StakesCase {
  const char* name;
  const char* json;
  bool parses;
  std::string logged;
};

// A single bad winner, outcome or player entry fails the whole stakes parse, while an empty object
// is valid and simply has no outcomes.
TEST(MatchStakesTest, ParseCases) {
  const std::vector<StakesCase> cases = {
      {"two players' figures for one winner",
       R"({"12": {"Results": {"12": {"BaseScore": 1500, "Delta": 20}, "34": {"BaseScore": 1480, "Delta": -20}}}})",
       true, ""},
      {"empty", "{}", true, ""},
      {"an outcome without results", R"({"12": {}})", false, "Outcome had no results"},
      {"a winner that is no id", R"({"x": {"Results": {}}})", false, "Failed to parse player id on outcome"},
      {"an outcome that is null", R"({"12": null})", false, "Failed to convert outcome to dictionary"},
      {"a result player that is no id", R"({"12": {"Results": {"y": {}}}})", false,
       "Failed to parse player id on result"},
      {"a result that is no object", R"({"12": {"Results": {"12": 5}}})", false,
       "Failed to convert outcome per player data"},
  };
  Engine::TestLogSink logs;
  // One default match serves as the owner for all the stakes parsed below.
  const Match match;
  for (const StakesCase& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    MatchStakes stakes;
    EXPECT_EQ(stakes.BaseParse(JsonValue::parse(c.json), match), c.parses);
    if (!c.logged.empty()) {
      EXPECT_FALSE(logs.Matching(c.logged).empty()) << c.logged;
    }
  }

  MatchStakes stakes;
  // Parses the first row again to look at its contents, so the row with two players' figures must
  // stay at index 0.
  ASSERT_TRUE(stakes.BaseParse(JsonValue::parse(cases[0].json), match));
  ASSERT_EQ(stakes.Outcomes.size(), 1u);
  const MatchOutcome& outcome = *stakes.Outcomes.at(12);
  EXPECT_EQ(outcome.WinningPlayer, 12);
  // The back pointers are compared by address: the outcome must point to this very stakes object,
  // and the entry of player 34 to this very outcome.
  EXPECT_EQ(outcome.Stakes, &stakes);
  ASSERT_EQ(outcome.Results.size(), 2u);
  EXPECT_EQ(outcome.Results.at(34).BaseScore, 1480);
  EXPECT_EQ(outcome.Results.at(34).Delta, -20);
  EXPECT_EQ(outcome.Results.at(34).Outcome, &outcome);
}

}  // namespace
}  // namespace Vevidu::Services::Social
