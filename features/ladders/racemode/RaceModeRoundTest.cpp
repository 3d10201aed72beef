/*
 * Tests the round's rules as pure calculations: each case builds a record and a config, picks a
 * time and checks state, scores or ranks, with no manager or player involved. The main setup has
 * goal 20 at 3 minutes a point and four bots, so the designated bot wins 67 minutes after the
 * start, and the expected values follow from that moment.
 */
#include "features/ladders/racemode/RaceModeRound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/time/DateTime.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using State = game::RaceModeState;

constexpr std::int64_t Me = 4242;
// A fixed start, so the results do not depend on the real clock.
const DateTime Start(2026, 3, 2, Common::DateTimeKind::Utc);

// Goal 20 at 3 minutes a point; a second tier that can never be won.
game::RaceModeConfig Config() {
  game::RaceModeConfig config;
  config.set_id("sprint");
  config.set_mins_per_goal(3);
  auto& first = *config.add_tiers();
  first.set_goal(20);
  first.add_rewards()->set_grant_subject_id(1);
  config.add_tiers()->set_goal(0);
  return config;
}

// Leaves the tier index at its default 0, so a test that wants another tier sets it afterwards.
State Started(std::vector<std::int64_t> bots, double roundMinutes, std::int32_t score = 0) {
  State state;
  *state.mutable_started_at() = game::ToTimestamp(Start);
  *state.mutable_ends_at() = game::ToTimestamp(Start.AddMinutes(roundMinutes));
  for (const std::int64_t bot : bots) state.add_bot_ids(bot);
  state.set_score(score);
  return state;
}

const std::vector<std::int64_t> Bots = {107, 142, 113, 199};

// At 60 of 67 minutes the progress is about 0.896: the caps give 1.25, 7.5 and 2.3, rounded to 1,
// 8 and 2, and the designated bot has 17.9, cut down to 17.
TEST(RaceModeRoundTest, RoundStateAndBotScoresFollowTheClock) {
  const game::RaceModeConfig config = Config();
  const struct {
    const char* name;
    double roundMinutes;
    double minutesIn;
    std::int32_t score;
    State::RoundState expected;
    std::vector<std::int32_t> botScores;
  } cases[] = {
      // Bot 199 is designated (107 mod 4) and wins 60 + 7 minutes in.
      {"clock moved back before the start", 60, -5, 0, State::Active, {0, 0, 0, 0}},
      {"at the start", 60, 0, 0, State::Active, {0, 0, 0, 0}},
      {"half way to the bot's win", 60, 33.5, 0, State::Active, {1, 4, 1, 10}},
      {"at ends_at, before the bot wins", 60, 60, 0, State::TimesUp, {1, 8, 2, 17}},
      {"just before the bot wins", 60, 66.99, 0, State::TimesUp, {1, 8, 3, 19}},
      {"at the bot-wins moment", 60, 67, 0, State::OverLost, {1, 8, 3, 20}},
      {"long after, scores stay", 60, 100, 0, State::OverLost, {1, 8, 3, 20}},
      {"bot wins before ends_at", 90, 67, 0, State::OverLost, {1, 8, 3, 20}},
      {"a minute earlier the longer round runs", 90, 66, 0, State::Active, {1, 8, 3, 19}},
      {"a score short of the goal is no win", 90, 30, 19, State::Active, {1, 4, 1, 8}},
      {"the player at the goal has won", 90, 30, 20, State::OverWon, {1, 4, 1, 8}},
      {"a win outlasts the bot's moment, no bot at the goal", 60, 67, 25, State::OverWon, {1, 8, 3, 19}},
      {"a win is shown until 6 days after the end", 60, 60 + 6 * 24 * 60, 20, State::OverWon, {1, 8, 3, 19}},
      {"then the round is gone", 60, 60 + 6 * 24 * 60 + 0.1, 20, State::NotStarted, {1, 8, 3, 20}},
      {"a lost round goes as well", 60, 60 + 6 * 24 * 60 + 0.1, 0, State::NotStarted, {1, 8, 3, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RaceModeRound round(Started(Bots, c.roundMinutes, c.score), &config, Me, Start.AddMinutes(c.minutesIn));
    // Neither the round's length nor the player's score moves the bot's moment.
    EXPECT_EQ(round.GetBotWinsAt(), Start.AddMinutes(67));
    EXPECT_EQ(round.GetRoundState(), c.expected);
    EXPECT_EQ(round.GetBotScores(), c.botScores);
  }
}

TEST(RaceModeRoundTest, ARecordWithoutTimesHasNoRound) {
  const game::RaceModeConfig config = Config();
  // The score of 50 is above the goal, so the test also shows that a missing time counts before a
  // win.
  State state = Started(Bots, 60, 50);
  state.clear_ends_at();
  EXPECT_EQ(RaceModeRound(state, &config, Me, Start).GetRoundState(), State::NotStarted);
  state = Started(Bots, 60, 50);
  state.clear_started_at();
  EXPECT_EQ(RaceModeRound(state, &config, Me, Start).GetRoundState(), State::NotStarted);
}

TEST(RaceModeRoundTest, AGoalOfZeroCannotBeWon) {
  const game::RaceModeConfig config = Config();
  State state = Started({}, 60, 5);
  // Selects the tier with goal 0. The record's 5 points are above it and still must not win.
  state.set_tier_index(1);
  EXPECT_EQ(RaceModeRound(state, &config, Me, Start.AddMinutes(0.5)).GetRoundState(), State::Active);
  // The bot's moment is the 1-minute offset of a round without bots.
  EXPECT_EQ(RaceModeRound(state, &config, Me, Start.AddMinutes(1)).GetRoundState(), State::OverLost);
}

// The first id decides twice: it picks the designated bot and shifts its moment around the 60
// minutes that the goal takes.
TEST(RaceModeRoundTest, TheFirstBotIdPicksTheDesignatedBotAndItsMinute) {
  const game::RaceModeConfig config = Config();
  const struct {
    const char* name;
    std::vector<std::int64_t> bots;
    std::int32_t randomizer;
    std::int32_t winner;
    double winsAfterMinutes;
  } cases[] = {
      {"a small id", Bots, 107, 3, 67},
      // 3000000001 is -1294967295 in 32 bits: 5 minutes early, and the
      // remainder -3 wraps to the second bot.
      {"low 32 bits negative", {3000000001LL, 42, 17, 8}, -1294967295, 1, 55},
      {"only the low 32 bits count", {(1LL << 32) + 9, 5}, 9, 1, 69},
      {"no bots", {}, 1, -1, 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RaceModeRound round(Started(c.bots, 60), &config, Me, Start);
    EXPECT_EQ(round.RoundRandomizer(), c.randomizer);
    // Without bots the index would be a remainder by zero, so the -1 in that row is never
    // compared.
    if (!c.bots.empty()) {
      EXPECT_EQ(round.GetWinningBotIndex(), c.winner);
    }
    EXPECT_EQ(round.GetBotWinsAt(), Start.AddMinutes(c.winsAfterMinutes));
  }
  // The wrapped designated bot is the one that reaches the goal.
  const RaceModeRound late(Started({3000000001LL, 42, 17, 8}, 60), &config, Me, Start.AddMinutes(55));
  // At the bot's moment the second bot has the full 20. The others stand at their caps: 0.2, 3.4
  // and 1.6, rounded to 0, 3 and 2.
  EXPECT_EQ(late.GetBotScores(), (std::vector<std::int32_t>{0, 20, 3, 2}));
  EXPECT_EQ(late.GetRoundState(), State::OverLost);
}

TEST(RaceModeRoundTest, ScoresAndStandings) {
  const game::RaceModeConfig config = Config();
  // Half way: bots 107, 142, Me, 199 at 1, 4, 4, 10; the player's own id is also a bot's.
  State state = Started({107, 142, Me, 199}, 60, 5);
  // The round keeps the player's 5 points apart from the 4 of the bot with the same id.
  const RaceModeRound round(state, &config, Me, Start.AddMinutes(33.5));
  EXPECT_EQ(round.GetScore(Me), 5);
  EXPECT_EQ(round.GetScore(142), 4);
  EXPECT_EQ(round.GetScore(199), 10);
  EXPECT_EQ(round.GetScore(0), 0);
  EXPECT_EQ(round.GetScore(-107), 0);
  EXPECT_EQ(round.GetScore(555), 0);
  const struct {
    std::int64_t id;
    std::int32_t rank;
  } ranks[] = {{199, 0}, {Me, 1}, {142, 2}, {107, 4}, {0, -1}, {555, -1}};
  for (const auto& r : ranks) EXPECT_EQ(round.GetCurrentRank(r.id), r.rank) << r.id;

  const RaceModeRound alone(Started({}, 60, 0), &config, Me, Start.AddMinutes(10));
  EXPECT_TRUE(alone.GetBotScores().empty());
  EXPECT_EQ(alone.GetCurrentRank(Me), 0);

  // Past the bot's moment, but the player has won, so bot 199 is held at 19 and stays second.
  const RaceModeRound won(Started(Bots, 60, 20), &config, Me, Start.AddMinutes(90));
  EXPECT_EQ(won.GetCurrentRank(Me), 0);
  EXPECT_EQ(won.GetCurrentRank(199), 1);
}

TEST(RaceModeRoundTest, TierLookups) {
  const game::RaceModeConfig config = Config();
  State state = Started(Bots, 60, 7);
  const RaceModeRound round(state, &config, Me, Start);
  EXPECT_EQ(round.GetGoalScore(), 20);
  EXPECT_EQ(round.GetPlayerScore(), 7);
  ASSERT_EQ(round.GetRewards().size(), 1U);
  EXPECT_EQ(round.GetRewards()[0].grant_subject_id(), 1);
  // The earlier round keeps its own copy of the record, so new ones are built. The config has
  // tiers 0 and 1, which makes 2 the first index outside.
  state.set_tier_index(2);
  EXPECT_THROW(RaceModeRound(state, &config, Me, Start).GetGoalScore(), std::out_of_range);
  EXPECT_THROW(RaceModeRound(state, nullptr, Me, Start).GetTier(), std::out_of_range);
}

}  // namespace
}  // namespace Vevidu::Game
