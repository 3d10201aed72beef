/*
 * Keeps a player's leaderboard record: the running daily and weekly cycles, the weekly wins, and a
 * rolling history of turns, scores and daily totals. The recording functions write that history,
 * and the estimate reads it back to judge how well the player is likely to do. That estimate
 * scales the bots' targets, is stored with them when a daily cycle begins, and later sets how much
 * of a target a bot shows. Recording and estimating share the same window constants, so a change
 * to one of these affects both sides.
 */
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "common/SaturateInt32.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/ListExtensions.h"
#include "common/RoundHalfEven.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

namespace {

constexpr std::int32_t RecordedTurnsForHistory = 50;
constexpr std::int32_t BestTurnWindow = 100;
constexpr std::int32_t HighScoreWindow = 20;
// The greatest age in days that still counts, so today and the seven days before it make eight
// kept days.
constexpr std::int32_t TotalScoreDays = 7;

// Without an end time the stored index is ignored and counting starts at 0. The comparison is
// strict, so at the very moment of the end the cycle still counts as running. The sum is formed in
// 64 bits, so the largest index stays where it is instead of wrapping.
std::optional<std::int32_t> NextCycleIndex(bool hasEnd, const google::protobuf::Timestamp& end, std::int32_t index,
                                           DateTime gameTime) {
  if (!hasEnd) return 0;
  if (gameTime > ToDateTime(end)) return Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(index) + 1);
  return std::nullopt;
}

std::int32_t HistoryMeasure(const DailyLeaderboardState& state, const PlayerStatistics* stats,
                            DailyLeaderboardType type, std::int32_t estimate, std::int32_t currentDayIndex) {
  switch (type) {
    case DailyLeaderboardType_TotalScore: {
      // Starting from the estimate means past totals can only raise the result. Days without an
      // entry are skipped.
      std::int32_t best = estimate;
      for (std::int32_t day = currentDayIndex - TotalScoreDays; day <= currentDayIndex; ++day) {
        const auto found = state.player_history_total_score_by_day_index().find(day);
        if (found != state.player_history_total_score_by_day_index().end()) best = std::max(best, found->second);
      }
      return best;
    }
    case DailyLeaderboardType_HighScore:
      if (static_cast<std::int64_t>(state.player_history_scores_recorded()) -
              state.player_history_high_score_recorded_at() >
          HighScoreWindow) {
        return stats == nullptr ? 0 : stats->average_score();
      }
      return state.player_history_high_score();
    case DailyLeaderboardType_BestTurn:
      if (static_cast<std::int64_t>(state.player_history_turns_recorded()) -
              state.player_history_best_turn_recorded_at() >
          BestTurnWindow) {
        // A best turn outside the window no longer counts. The highest per-round average stands in
        // for it, and the estimate is the floor when there are no statistics or the averages are
        // lower.
        std::int32_t best = estimate;
        if (stats != nullptr) {
          for (const std::int32_t mean : stats->average_score_by_round_index()) best = std::max(best, mean);
        }
        return best;
      }
      return state.player_history_best_turn();
    default: return estimate;
  }
}

// A uniform float from `low` to `high`.
float NextFloat(Vevidu::Common::IRandom& random, float low, float high) {
  // For a 32-bit draw the shift leaves 24 bits, which a float holds exactly, so `unit` cannot
  // round up to 1. A draw of 2^31 gives 0.5, which between 0.4 and 1.0 becomes 0.7.
  const float unit = static_cast<float>(random.Generate() >> 8) / static_cast<float>(1U << 24);
  return low + (high - low) * unit;
}

}  // namespace

std::int32_t GetDailyLeaderboardDayIndex(DateTime utcTime) {
  const DateTime start(2023, 7, 25, 6, 0, 0, DateTimeKind::Utc);
  // The day changes at 06:00 UTC, not at midnight: 2023-07-27 05:00 is 1 day and 23 hours after
  // the start and gives 1. Truncation goes towards zero, so the last hours before the start also
  // give 0.
  return static_cast<std::int32_t>(std::trunc((utcTime - start).TotalDays()));
}

std::optional<std::int32_t> GetNextDailyCycleIndex(const DailyLeaderboardState* state, DateTime gameTime) {
  if (state == nullptr) return 0;
  return NextCycleIndex(state->has_daily_leaderboard_end_time(), state->daily_leaderboard_end_time(),
                        state->daily_leaderboard_cycle_index(), gameTime);
}

std::optional<std::int32_t> GetNextWeeklyCycleIndex(const DailyLeaderboardState* state, DateTime gameTime) {
  if (state == nullptr) return 0;
  return NextCycleIndex(state->has_weekly_leaderboard_end_time(), state->weekly_leaderboard_end_time(),
                        state->weekly_leaderboard_cycle_index(), gameTime);
}

std::optional<DailyLeaderboardType> GetCycleType(const google::protobuf::RepeatedField<int>& cycle,
                                                 std::int32_t cycleIndex) {
  if (cycle.empty()) return std::nullopt;
  // In C++ the remainder of a negative index is negative, and `Get` needs a valid position. Adding
  // the size and reducing again fixes that: index -1 in a list of 4 gives -1, then 3, while index
  // 5 gives 1.
  const std::int32_t position = ((cycleIndex % cycle.size()) + cycle.size()) % cycle.size();
  return static_cast<DailyLeaderboardType>(cycle.Get(position));
}

void SetDailyLeaderboard(DailyLeaderboardState& state, std::int64_t eventId, DateTime endTime, std::int32_t cycleIndex,
                         std::int32_t estimatedPlayerScore, const LeaderboardBotTargets& botTargets) {
  *state.mutable_daily_leaderboard_end_time() = ToTimestamp(endTime);
  state.set_daily_leaderboard_cycle_index(cycleIndex);
  // The entry is built from empty, so no bot target of an earlier entry under this id survives.
  // Entries of other events stay in the map.
  DailyLeaderboardEventState entry;
  entry.set_event_id(eventId);
  entry.set_estimated_player_score(estimatedPlayerScore);
  for (const auto& [botId, target] : botTargets) (*entry.mutable_bot_id_to_target_max_score())[botId] = target;
  (*state.mutable_daily_leaderboard_event_states())[eventId] = std::move(entry);
}

void SetWeeklyLeaderboard(DailyLeaderboardState& state, std::int64_t eventId, DateTime endTime,
                          std::int32_t cycleIndex) {
  *state.mutable_weekly_leaderboard_end_time() = ToTimestamp(endTime);
  state.set_weekly_leaderboard_cycle_index(cycleIndex);
  state.set_num_weekly_wins(0);
  DailyLeaderboardEventState entry;
  entry.set_event_id(eventId);
  (*state.mutable_weekly_leaderboard_event_states())[eventId] = std::move(entry);
}

void IncrementWeeklyWins(DailyLeaderboardState& state, DateTime commandTime) {
  if (!state.has_weekly_leaderboard_end_time() || commandTime >= ToDateTime(state.weekly_leaderboard_end_time())) {
    state.set_num_weekly_wins(0);
  }
  state.set_num_weekly_wins(Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.num_weekly_wins()) + 1));
}

std::int32_t GetCurrentWeeklyWins(const DailyLeaderboardState* state, DateTime gameTime) {
  if (state == nullptr || !state->has_weekly_leaderboard_end_time() ||
      gameTime > ToDateTime(state->weekly_leaderboard_end_time())) {
    return 0;
  }
  return state->num_weekly_wins();
}

void RecordLeaderboardTurn(DailyLeaderboardState& state, std::int32_t turnScore) {
  const std::int32_t turns =
      Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.player_history_turns_recorded()) + 1);
  state.set_player_history_turns_recorded(turns);
  // An equal turn also renews the record's age. A best of 40 from turn 20, matched at turn 60,
  // holds through turn 160; at turn 161 the difference is 101 and even a lower score replaces it.
  // The subtraction is done in 64 bits so that it cannot overflow.
  if (turnScore >= state.player_history_best_turn() ||
      static_cast<std::int64_t>(turns) - state.player_history_best_turn_recorded_at() > BestTurnWindow) {
    state.set_player_history_best_turn(turnScore);
    state.set_player_history_best_turn_recorded_at(turns);
  }
}

void UpdateDailyLeaderboardStats(DailyLeaderboardState& state, std::int32_t pointsWon, std::int32_t dayIndex) {
  const std::int32_t results =
      Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.player_history_scores_recorded()) + 1);
  state.set_player_history_scores_recorded(results);
  if (pointsWon >= state.player_history_high_score() ||
      static_cast<std::int64_t>(results) - state.player_history_high_score_recorded_at() > HighScoreWindow) {
    state.set_player_history_high_score(pointsWon);
    state.set_player_history_high_score_recorded_at(results);
  }
  auto& totals = *state.mutable_player_history_total_score_by_day_index();
  // Indexing creates a missing day with 0, so the first result of a day needs no separate case.
  totals[dayIndex] = Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(totals[dayIndex]) + pointsWon);
  // With fewer than eight entries, older days may remain after a break in play. They do no harm to
  // the estimate, which looks up days by index and not by what the map holds.
  if (totals.size() < TotalScoreDays + 1) return;
  for (auto entry = totals.begin(); entry != totals.end();) {
    // On day 20 this keeps days 13 to 20 and drops day 12, the same span the total-score estimate
    // reads. `erase` returns the next entry, so the loop steps forward itself only when it keeps
    // one.
    if (static_cast<std::int64_t>(dayIndex) - entry->first >= TotalScoreDays + 1) {
      entry = totals.erase(entry);
    } else {
      ++entry;
    }
  }
}

std::int32_t EstimatePlayerScore(const DailyLeaderboardState* state, const PlayerStatistics* stats,
                                 DailyLeaderboardType type, const DailyLeaderboardComponent& tuning,
                                 std::int32_t currentDayIndex) {
  std::int32_t estimate = 0;
  switch (type) {
    case DailyLeaderboardType_TotalScore: estimate = tuning.daily_bots_new_player_total_score(); break;
    case DailyLeaderboardType_HighScore: estimate = tuning.daily_bots_new_player_high_score(); break;
    case DailyLeaderboardType_BestTurn: estimate = tuning.daily_bots_new_player_best_turn(); break;
    // Types without a new-player value, wins among them, leave here with 0 and never reach the
    // history.
    default: return 0;
  }
  // The null test must come first, as the history is read through `*state`. This return gives the
  // tuning value unscaled; only a measure from the history is raised, so 200 becomes 230.
  if (state == nullptr || state->player_history_turns_recorded() < RecordedTurnsForHistory) return estimate;
  const std::int32_t measure = HistoryMeasure(*state, stats, type, estimate, currentDayIndex);
  return Vevidu::Common::RoundHalfEven(static_cast<float>(measure) * 1.15F);
}

LeaderboardBotTargets MakeBotTargets(std::vector<std::int64_t> botIds, std::int32_t botsCount,
                                     std::int32_t estimatedPlayerScore, Vevidu::Common::IRandom& random) {
  Vevidu::Common::ListExtensions::Shuffle(botIds, random);
  LeaderboardBotTargets targets;
  // A negative count is raised to 0 before the cast; as an unsigned number it would turn huge and
  // select every bot. `botIds` is a copy, so the shuffle leaves the caller's order alone.
  const auto count = std::min<std::size_t>(botIds.size(), static_cast<std::size_t>(std::max(botsCount, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    // Each bot takes its fraction first and its noise second. Swapping the two draws would change
    // the targets that a given random sequence produces. With an estimate of 200, a fraction of
    // 0.5 and a noise of -5, the target is 95.
    const float fraction = NextFloat(random, 0.4F, 1.0F);
    const std::int32_t noise = random.Next(17) - 8;
    targets[botIds[i]] = Vevidu::Common::SaturateInt32(
        static_cast<std::int64_t>(Vevidu::Common::RoundHalfEven(fraction * static_cast<float>(estimatedPlayerScore))) +
        noise);
  }
  return targets;
}

std::int32_t GetBotShownScore(std::int32_t target, std::int32_t playerScore, std::int32_t estimatedPlayerScore) {
  // Without an estimate a bot shows its target as soon as the player scores.
  float share = 0;
  if (estimatedPlayerScore > 0) {
    share = static_cast<float>(playerScore) / static_cast<float>(estimatedPlayerScore);
  } else if (playerScore > 0) {
    share = 1;
  }
  // With a target of 80 and an estimate of 200, a player score of 50 shows 20. At 300 the share is
  // held at 1, so the bot stops at 80.
  return Vevidu::Common::RoundHalfEven(static_cast<float>(target) * std::clamp(share, 0.0F, 1.0F));
}

}  // namespace game
