/*
 * Checks the rules that score events, daily and weekly leaderboards and their bots apply to a
 * player's saved state. Many of the functions change a protobuf message in place, and later
 * expectations count the turns, scores or wins recorded earlier, so the order of calls within a
 * test matters. Time is passed in and randomness is scripted, which makes cycle ends, estimates
 * and bot targets exact.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

#include "common/random/IRandom.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/competitions/ScoreEventState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};

TEST(ScoreEventStateTest, VideoTriesCountTowardsTheFreeOnes) {
  google::protobuf::Map<std::int64_t, game::EventHighScoreState> states;
  // This is 2^53 + 1, the first whole number a double cannot hold, so an id that went through a
  // double would come back changed.
  const std::int64_t event = 9007199254740993;
  EXPECT_TRUE(game::HasFreePlay<game::EventHighScoreState>(nullptr, 1));
  EXPECT_TRUE(game::HasRvPlay<game::EventHighScoreState>(nullptr));
  const game::EventHighScoreState& state = game::RecordScoreEventBegin(states, event, true);
  EXPECT_EQ(state.event_id(), event);
  EXPECT_EQ(state.num_rv(), 1);
  EXPECT_EQ(state.num_tries(), 1);
  EXPECT_FALSE(game::HasRvPlay(&state));
  // One try is on record: a limit of 1 is used up, so the next try takes a ticket, while a limit
  // of 2 still has room. The flag in the last argument waives the ticket.
  EXPECT_TRUE(game::IsTicketTry(&state, 1, false));
  EXPECT_FALSE(game::IsTicketTry(&state, 1, true));
  EXPECT_FALSE(game::IsTicketTry(&state, 2, false));
  game::RecordScoreEventBegin(states, event, false);
  EXPECT_EQ(states.size(), 1U);
  EXPECT_EQ(states.at(event).num_tries(), 2);
  EXPECT_EQ(states.at(event).num_rv(), 1);

  google::protobuf::Map<std::int64_t, game::EventTotalScoreState> totals;
  EXPECT_EQ(game::RecordScoreEventBegin(totals, 7, false).num_rv(), 0);
}

TEST(DailyLeaderboardStateTest, CyclesStartWithoutARecordAndOnceTheEndHasPassed) {
  EXPECT_EQ(game::GetNextDailyCycleIndex(nullptr, Noon), 0);
  game::DailyLeaderboardState state;
  EXPECT_EQ(game::GetNextDailyCycleIndex(&state, Noon), 0);
  game::SetDailyLeaderboard(state, 41, Noon, 4, 120, {});
  // A cycle whose end equals the current time still runs; one tick later the stored index 4 leads
  // to 5.
  EXPECT_FALSE(game::GetNextDailyCycleIndex(&state, Noon).has_value());
  EXPECT_EQ(game::GetNextDailyCycleIndex(&state, Noon.AddTicks(1)), 5);
  EXPECT_EQ(game::GetNextWeeklyCycleIndex(&state, Noon), 0);

  google::protobuf::RepeatedField<int> cycle;
  cycle.Add(game::DailyLeaderboardType_BestTurn);
  cycle.Add(game::DailyLeaderboardType_TotalScore);
  EXPECT_EQ(game::GetCycleType(cycle, 4), game::DailyLeaderboardType_BestTurn);
  EXPECT_EQ(game::GetCycleType(cycle, 5), game::DailyLeaderboardType_TotalScore);
  EXPECT_FALSE(game::GetCycleType({}, 3).has_value());
}

TEST(DailyLeaderboardStateTest, AWeeklyStartHasNoEstimateAndResetsTheWins) {
  game::DailyLeaderboardState state;
  state.set_num_weekly_wins(6);
  game::SetWeeklyLeaderboard(state, 77, Noon.AddDays(7), 2);
  EXPECT_EQ(state.num_weekly_wins(), 0);
  const game::DailyLeaderboardEventState& entry = state.weekly_leaderboard_event_states().at(77);
  EXPECT_EQ(entry.estimated_player_score(), 0);
  EXPECT_TRUE(entry.bot_id_to_target_max_score().empty());

  game::IncrementWeeklyWins(state, Noon);
  game::IncrementWeeklyWins(state, Noon);
  EXPECT_EQ(game::GetCurrentWeeklyWins(&state, Noon), 2);
  // Every win at or after the stored end counts afresh.
  game::IncrementWeeklyWins(state, Noon.AddDays(7));
  game::IncrementWeeklyWins(state, Noon.AddDays(8));
  EXPECT_EQ(state.num_weekly_wins(), 1);
  EXPECT_EQ(game::GetCurrentWeeklyWins(&state, Noon.AddDays(8)), 0);
  EXPECT_EQ(game::GetCurrentWeeklyWins(nullptr, Noon), 0);
}

TEST(DailyLeaderboardStateTest, TheBestTurnLapsesAfterAHundredTurns) {
  game::DailyLeaderboardState state;
  game::RecordLeaderboardTurn(state, 50);
  game::RecordLeaderboardTurn(state, 50);  // equal replaces and moves the mark
  EXPECT_EQ(state.player_history_best_turn_recorded_at(), 2);
  // The mark stands at turn 2 and these turns bring the count to 102, a gap of exactly 100, which
  // keeps the 50. Turn 103 widens it to 101, and the lower score takes over.
  for (int i = 0; i < 100; ++i) game::RecordLeaderboardTurn(state, 10);
  EXPECT_EQ(state.player_history_best_turn(), 50);  // 100 turns later: still kept
  game::RecordLeaderboardTurn(state, 10);           // 101 turns later: any score replaces it
  EXPECT_EQ(state.player_history_best_turn(), 10);
  EXPECT_EQ(state.player_history_best_turn_recorded_at(), 103);
  EXPECT_EQ(state.player_history_turns_recorded(), 103);
}

TEST(DailyLeaderboardStateTest, DayTotalsKeepAboutAWeek) {
  game::DailyLeaderboardState state;
  for (int day = 0; day < 8; ++day) game::UpdateDailyLeaderboardStats(state, 10, day);
  EXPECT_EQ(state.player_history_total_score_by_day_index().size(), 8U);
  // Totals stay for up to seven days back: writing day 9 drops days 0 and 1 and keeps day 2, while
  // day 7 above still left all eight.
  game::UpdateDailyLeaderboardStats(state, 5, 9);
  const auto& totals = state.player_history_total_score_by_day_index();
  EXPECT_EQ(totals.count(0), 0U);
  EXPECT_EQ(totals.count(1), 0U);
  EXPECT_EQ(totals.count(2), 1U);
  EXPECT_EQ(totals.at(9), 5);
  game::UpdateDailyLeaderboardStats(state, 4, 9);
  EXPECT_EQ(totals.at(9), 9);
  EXPECT_EQ(state.player_history_high_score(), 10);
  EXPECT_EQ(state.player_history_scores_recorded(), 10);
  EXPECT_EQ(game::GetDailyLeaderboardDayIndex(DateTime(2023, 7, 26, 5, 59, 59, DateTimeKind::Utc)), 0);
  EXPECT_EQ(game::GetDailyLeaderboardDayIndex(DateTime(2023, 7, 26, 6, 0, 0, DateTimeKind::Utc)), 1);
}

class EstimateTest : public ::testing::Test {
 protected:
  EstimateTest() {
    tuning.set_daily_bots_new_player_total_score(1000);
    tuning.set_daily_bots_new_player_high_score(300);
    tuning.set_daily_bots_new_player_best_turn(60);
  }
  game::DailyLeaderboardComponent tuning;
  game::DailyLeaderboardState state;
  game::PlayerStatistics stats;
};

TEST_F(EstimateTest, NewPlayersGetTheTuningsValueUnscaled) {
  // 49 turns are one short of a usable history, so the stored best of 90 gives way to the tuning's
  // 60. From 50 turns on the history counts, raised by 15%: 90 x 1.15 = 103.5, rounded to 104.
  state.set_player_history_turns_recorded(49);
  state.set_player_history_best_turn(90);
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_BestTurn, tuning, 10), 60);
  EXPECT_EQ(game::EstimatePlayerScore(nullptr, nullptr, game::DailyLeaderboardType_HighScore, tuning, 10), 300);
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_Wins, tuning, 10), 0);
  state.set_player_history_turns_recorded(50);
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_BestTurn, tuning, 10), 104);  // 103.5
}

TEST_F(EstimateTest, TheHistoryGivesEachTypesMeasure) {
  state.set_player_history_turns_recorded(300);
  state.set_player_history_best_turn_recorded_at(100);  // more than 100 turns old
  stats.add_average_score_by_round_index(80);
  // With the best turn 200 turns back, the round average is used instead: 80 x 1.15 = 92.
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_BestTurn, tuning, 10), 92);

  state.set_player_history_scores_recorded(30);
  state.set_player_history_high_score_recorded_at(5);  // more than 20 results old
  state.set_player_history_high_score(500);
  stats.set_average_score(200);
  // The high score is 30 - 5 = 25 results old, so the average is used: 200 x 1.15 = 230. With the
  // mark at 10 the age is exactly 20, which still counts, and 500 x 1.15 = 575.
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_HighScore, tuning, 10), 230);
  state.set_player_history_high_score_recorded_at(10);
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_HighScore, tuning, 10), 575);

  auto& totals = *state.mutable_player_history_total_score_by_day_index();
  totals[2] = 5000;  // eight days back: too old
  totals[3] = 1200;
  EXPECT_EQ(game::EstimatePlayerScore(&state, &stats, game::DailyLeaderboardType_TotalScore, tuning, 10), 1380);
}

// Draws that split the 32-bit range at given fractions.
class FractionRandom : public Vevidu::Common::IRandom {
 public:
  explicit FractionRandom(std::vector<double> fractions) : fractions_(fractions.begin(), fractions.end()) {}
  void Init(std::uint32_t) override {}
  std::uint32_t Generate() override {
    // Throwing here lets a script cap the number of draws the tested code may take; draws left
    // over go unnoticed.
    if (fractions_.empty()) throw std::logic_error("more draws than scripted");
    const double fraction = fractions_.front();
    fractions_.pop_front();
    // Scales by 2^32, so 0.5 gives 2147483648. A fraction must be at least 0 and below 1, since
    // 2^32 itself does not fit the result type.
    return static_cast<std::uint32_t>(fraction * 4294967296.0);
  }

 private:
  std::deque<double> fractions_;
};

TEST(BotTargetTest, TargetsSpreadBelowTheEstimateAndBotsClimbWithThePlayer) {
  // The shuffle of two ids (one draw, which keeps their order), then per bot
  // a fraction of the estimate and a noise draw.
  FractionRandom random({0.9, 0.0, 0.5, 0.999, 0.01});
  const auto targets = game::MakeBotTargets({501, 502}, 5, 100, random);
  ASSERT_EQ(targets.size(), 2U);
  EXPECT_EQ(targets.at(501), 40);       // 0.4 x 100, noise 0
  EXPECT_EQ(targets.at(502), 100 - 8);  // 0.9994 x 100 rounds to 100, noise -8
  // Three draws suffice for a limit of one bot: one to shuffle both ids, two for the bot that is
  // taken.
  FractionRandom fewer({0.9, 0.3, 0.5});
  EXPECT_EQ(game::MakeBotTargets({501, 502}, 1, 100, fewer).size(), 1U);

  // A bot shows its target times the player's share of the estimate, 80 x 50 / 100 = 40, with the
  // share held between 0 and 1. An estimate of 0 allows no share: a score above zero then shows
  // the full target.
  EXPECT_EQ(game::GetBotShownScore(80, 50, 100), 40);
  EXPECT_EQ(game::GetBotShownScore(80, 150, 100), 80);
  EXPECT_EQ(game::GetBotShownScore(80, -5, 100), 0);
  EXPECT_EQ(game::GetBotShownScore(80, 5, 0), 80);
  EXPECT_EQ(game::GetBotShownScore(80, 0, 0), 0);
  // An empty script throws on the first draw, so this also shows that no ids means no draw.
  FractionRandom none({});
  EXPECT_TRUE(game::MakeBotTargets({}, 5, 100, none).empty());
}

}  // namespace
