/*
 * Runs the league manager on hand-written replies, with a clock the tests can set and no command
 * posted. The fixture's Start feeds one reply and one player to Init; tests that need a manager of
 * their own per case build it themselves. Between them the tests cover the season arithmetic, the
 * ways leagues end up disabled, tier lookup, loading of the first board, and the rewards in the
 * player's profile. Several also read the log, because a dropped entry shows up there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "common/time/ITimeProvider.h"
#include "engine/core/TestLogSink.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/LeagueReward.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// Stands in for the game clock and stays put until a test moves it.
class FixedClock : public Common::ITimeProvider {
 public:
  Common::DateTime GetGameTime() const override { return Common::DateTime(ticks, Common::DateTimeKind::Utc); }
  // The extra ticks place the clock inside a second, to check that a started second does not count
  // as a full one.
  void SetUnixSeconds(std::int64_t seconds, std::int64_t extraTicks = 0) {
    ticks = Common::DateTime::UnixEpochTicks + seconds * Common::TimeSpan::TicksPerSecond + extraTicks;
  }
  std::int64_t ticks = Common::DateTime::UnixEpochTicks;
};

// One prize row, used both inside a tier's reward structure and as the "RewardTier" of a season
// reward.
const char* const Reward = R"({"ThresholdType":0,"StartThreshold":0,"EndThreshold":0,"Rewards":{"Grants":[]}})";

// "silver" appears twice with different sizes, 3 and 5 places, so a lookup shows which one it
// found. "Enabled" is false on purpose: a block that parses still turns leagues on.
JsonValue League(std::int64_t base, std::int64_t recur) {
  JsonValue league = JsonValue::parse(std::string(R"({"Enabled":false,"Tiers":[
      {"Id":"bronze","StayCount":2,"PromotionCount":1,"DemotionCount":0,"Rewards":{"Tiers":[)") +
                                      Reward + R"(]}},
      {"Id":"silver","StayCount":1,"PromotionCount":1,"DemotionCount":1,"Rewards":{"Tiers":[]}},
      {"Id":"silver","StayCount":4,"PromotionCount":0,"DemotionCount":1,"Rewards":{"Tiers":[]}}],
    "Actions":[{"ScoringName":"WinMatch","ScoringAmount":10}]})");
  // Clock values are set from the arguments so that a test can pass a length of 0 and have the
  // block refused.
  league["RecurBaseTime"] = base;
  league["RecurSeconds"] = recur;
  return league;
}

class LeagueManagerTest : public ::testing::Test {
 protected:
  // Starts the manager from an initial reply with the given blocks and a player of id 41.
  void Start(const JsonValue& raw, const std::string& player = R"({"PlayerId":41,"CurrentLeague":"silver"})") {
    InitSocialResult result;
    result.Successful = true;
    result.Me = PlayerProfile::Parse(JsonValue::parse(player));
    result.RawResponse = raw;
    // The manager keeps the address of the clock, so moving the clock after Start changes the
    // season it reports.
    manager.Init(social, result, &clock);
  }

  // Order matters here: the social manager is built on the request manager, and the league manager
  // points at the social manager and the clock. Members are destroyed in reverse, so the league
  // manager goes first.
  Common::HttpRequestManager requests;
  SocialManager social{requests};
  FixedClock clock;
  LeagueManager manager;
};

// Probes the edges of the seasons with base 1000 and length 100. Second 1099 is 99 / 100 = 0,
// season 1, and 1100 starts season 2. Before the base the division truncates toward zero: 901
// gives -99 / 100 = 0 and still season 1, 900 gives -1 and season 0, and 800 gives -2 and season
// -1.
TEST_F(LeagueManagerTest, TheSeasonCountsFromTheBaseOnTheGameClock) {
  JsonValue raw = JsonValue::object();
  raw["League"] = League(1000, 100);
  Start(raw);
  ASSERT_TRUE(manager.IsEnabled());
  struct Case {
    std::int64_t seconds;
    std::int64_t extraTicks;
    std::int32_t season;
  };
  const std::vector<Case> cases = {
      {1000, 0, 1}, {1099, 0, 1}, {1099, Common::TimeSpan::TicksPerSecond - 1, 1},
      {1100, 0, 2}, {1250, 0, 3}, {901, 0, 1},
      {900, 0, 0},  {801, 0, 0},  {800, 0, -1},
  };
  for (const Case& c : cases) {
    clock.SetUnixSeconds(c.seconds, c.extraTicks);
    // The second is printed on failure to tell which row of the table broke.
    EXPECT_EQ(manager.CurrentSeason(), c.season) << c.seconds;
  }
}

// Both ways end with leagues off, but they differ in the log: a missing block is silent, a broken
// one is reported.
TEST_F(LeagueManagerTest, AMissingOrBrokenBlockDisablesLeagues) {
  {
    // This sink lives in an inner scope, so it is gone before the one for the second half is
    // created.
    Engine::TestLogSink log;
    LeagueManager fresh;
    InitSocialResult result;
    result.Me = PlayerProfile::Parse(JsonValue::parse(R"({"PlayerId":41})"));
    fresh.Init(social, result, &clock);
    EXPECT_FALSE(fresh.IsEnabled());
    EXPECT_TRUE(log.MessagesAt(Engine::LogLevel::Error).empty());
    EXPECT_EQ(fresh.CurrentSeason(), -1);
  }
  Engine::TestLogSink log;
  JsonValue raw = JsonValue::object();
  // A length of 0 fails the first check of the configuration, so nothing of this otherwise good
  // block is kept.
  raw["League"] = League(1000, 0);
  Start(raw);
  EXPECT_FALSE(manager.IsEnabled());
  EXPECT_FALSE(manager.Configuration());
  EXPECT_EQ(manager.CurrentSeason(), -1);
  EXPECT_EQ(manager.GetLeagueTier("bronze"), nullptr);
  EXPECT_EQ(manager.GetLeagueTierIndex("bronze"), 0U);
  const auto errors = log.MessagesAt(Engine::LogLevel::Error);
  // The order is part of the check: the configuration logs its reason first, then the manager adds
  // its own line.
  EXPECT_EQ(errors, (std::vector<std::string>{"Failed to parse league configuration, no recur seconds",
                                              "Failed to parse league configuration"}));
}

TEST_F(LeagueManagerTest, TiersAreFoundByTheirFirstExactId) {
  Engine::TestLogSink log;
  JsonValue raw = JsonValue::object();
  raw["League"] = League(1000, 100);
  // Set before Start because Init already logs the season: (1150 - 1000) / 100 + 1 = 2. The
  // player's JSON names no season, which reads as 0.
  clock.SetUnixSeconds(1150);
  Start(raw);
  EXPECT_EQ(log.Matching("Successfully parsed league configuration - current season is 2 player current season is 0 "
                         "and tier silver")
                .size(),
            1U);
  ASSERT_NE(manager.GetLeagueTier("silver"), nullptr);
  // 1 + 1 + 1 = 3 identifies the first "silver"; the second would give 5.
  EXPECT_EQ(manager.GetLeagueTier("silver")->TotalSize(), 3);
  EXPECT_EQ(manager.GetLeagueTierIndex("silver"), 1U);
  // Ids are compared exactly, so a different letter case is no match.
  EXPECT_EQ(manager.GetLeagueTier("Silver"), nullptr);
  // An unknown id and the real first tier share index 0, as this line and the next show.
  EXPECT_EQ(manager.GetLeagueTierIndex("gold"), 0U);
  EXPECT_EQ(manager.GetLeagueTierIndex("bronze"), 0U);
  EXPECT_TRUE(manager.IsRegistered());
  // An empty league and a missing one both mean that the player is not registered.
  for (const char* player : {R"({"PlayerId":41,"CurrentLeague":""})", R"({"PlayerId":41})"}) {
    manager.UpdateMyState(PlayerProfile::Parse(JsonValue::parse(player)));
    EXPECT_FALSE(manager.IsRegistered()) << player;
  }
}

// A board without a valid id or without scores is not held. One with a bad row is held all the
// same: its good rows stay and the fault is logged.
TEST_F(LeagueManagerTest, TheInitialBoardIsLoadedOnlyWhenItHasAnIdAndScores) {
  struct Case {
    const char* name;
    std::string board;
    bool held;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"no id", R"({"EventId":-1,"Scores":[]})", false, "Leaderboard was missing event id"},
      {"no scores", R"({"EventId":3})", false, "Missing scores"},
      {"a row that is no object", R"({"EventId":3,"Scores":[{"PlayerId":41,"Score":9},7]})", true,
       "Failed to parse league leaderboard"},
      {"valid", R"({"EventId":3,"Scores":[{"PlayerId":8,"Score":30},{"PlayerId":41,"Score":9}]})", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink log;
    LeagueManager fresh;
    InitSocialResult result;
    result.Me = PlayerProfile::Parse(JsonValue::parse(R"({"PlayerId":41})"));
    // The configuration has to be present and valid, because Init returns before it looks at the
    // board otherwise.
    result.RawResponse["League"] = League(1000, 100);
    result.RawResponse["LeagueLeaderboard"] = JsonValue::parse(c.board);
    fresh.Init(social, result, &clock);
    // Stops the test on a mismatch, since the lines below dereference the board.
    ASSERT_EQ(fresh.LeagueLeaderboard() != nullptr, c.held);
    if (!c.logged.empty()) {
      EXPECT_EQ(log.Matching(c.logged).size(), 1U);
    }
    if (c.held) {
      EXPECT_EQ(fresh.LeagueLeaderboard()->EventId, 3);
      ASSERT_TRUE(fresh.LeagueLeaderboard()->Me);
      // A score of 9 shows that the row was picked by the player's id 41; in the valid case
      // another player stands first with 30.
      EXPECT_EQ(fresh.LeagueLeaderboard()->Me->Score, 9);
    }
  }
}

// Of five reward entries, three survive. The text entry is no object, and season 2 has a
// "RewardTier" without its thresholds; both are dropped and the rest keep their order.
TEST_F(LeagueManagerTest, RewardsComeFromTheProfileAndNameItsRowInTheirFinalBoard) {
  Engine::TestLogSink log;
  const std::string player = std::string(R"({"PlayerId":41,"CurrentLeague":"silver","LeagueRewards":[
      {"Season":1,"Claimed":true,"Position":0,"CompletedLeague":"bronze","NewLeague":"silver","DidPromote":true},
      "not a reward",
      {"Season":2,"RewardTier":{"Rewards":{"Grants":[]}}},
      {"Season":3,"Position":1,"Note":"n3","RewardTier":)") +
                             Reward + R"(,
       "FinalLeaderboard":{"EventId":5,"Scores":[{"PlayerId":9,"Score":80},{"PlayerId":41,"Score":60}]}},
      {"Season":4,"DidDemote":true}]})";
  JsonValue raw = JsonValue::object();
  raw["League"] = League(1000, 100);
  Start(raw, player);
  const auto& rewards = manager.CurrentPlayer()->LeagueRewards;
  ASSERT_EQ(rewards.size(), 3U);
  EXPECT_EQ(log.Matching("Attempted to parse league rewards, but what was provided wasn't an object").size(), 1U);
  // Both dropped entries log this line; the text entry logs the more exact one above as well.
  EXPECT_EQ(log.Matching("Failed to parse a league reward").size(), 2U);
  EXPECT_TRUE(rewards[0]->DidPromote);
  EXPECT_EQ(rewards[0]->NewLeague, "silver");
  // Season 1 came without a "RewardTier", which is allowed and leaves the reward empty.
  EXPECT_FALSE(rewards[0]->Reward);

  const LeagueReward* first = manager.GetFirstUnclaimedReward();
  ASSERT_NE(first, nullptr);
  // Season 1 is claimed and season 2 was dropped, so season 3 is the first one left. It has no
  // "Claimed" key, which counts as unclaimed.
  EXPECT_EQ(first->Season, 3);
  EXPECT_EQ(first->Note, "n3");
  ASSERT_TRUE(first->Reward);
  EXPECT_EQ(first->Reward->TierNum, 0);
  ASSERT_NE(first->FinalLeaderboard, nullptr);
  ASSERT_TRUE(first->FinalLeaderboard->Me);
  // Ranks count from 0, so the player's second row in the final board has rank 1.
  EXPECT_EQ(first->FinalLeaderboard->Me->Rank, 1);
  // Compares addresses: the manager returns the profile's own object, here at index 2 because the
  // dropped entries take no place.
  EXPECT_EQ(manager.GetRewardForSeason(4), rewards[2].get());
  EXPECT_EQ(manager.GetRewardForSeason(2), nullptr);

  // Replaces the profile that owned the rewards above, so neither the list reference nor the
  // earlier pointer is used from here on.
  manager.UpdateMyState(PlayerProfile::Parse(JsonValue::parse(R"({"PlayerId":41,"LeagueRewards":[
      {"Season":1,"Claimed":true},{"Season":3,"Claimed":true}]})")));
  EXPECT_EQ(manager.GetFirstUnclaimedReward(), nullptr);
  // With no profile at all, both reward queries answer null.
  manager.UpdateMyState(nullptr);
  EXPECT_EQ(manager.GetFirstUnclaimedReward(), nullptr);
  EXPECT_EQ(manager.GetRewardForSeason(1), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Social
