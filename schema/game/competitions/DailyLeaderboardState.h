#pragma once

#include <google/protobuf/map.h>
#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/random/IRandom.h"
#include "common/time/DateTime.h"
#include "game/competitions/player_events.pb.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/player/player_history.pb.h"

namespace game {

using LeaderboardBotTargets = google::protobuf::Map<std::int64_t, std::int32_t>;

// Whole days since 2023-07-25 06:00 UTC, truncated: the key of the per-day totals.
std::int32_t GetDailyLeaderboardDayIndex(Vevidu::Common::DateTime utcTime);

// The index a new daily (weekly) cycle takes when one is due: 0 without a
// record or an end time, the stored index + 1 once game time is past the end;
// nothing while the current cycle runs.
std::optional<std::int32_t> GetNextDailyCycleIndex(const DailyLeaderboardState* state,
                                                   Vevidu::Common::DateTime gameTime);
std::optional<std::int32_t> GetNextWeeklyCycleIndex(const DailyLeaderboardState* state,
                                                    Vevidu::Common::DateTime gameTime);

// The leaderboard type of a cycle: its index, modulo the list's length, in the
// tuning's cycle list. Nothing for an empty list.
std::optional<DailyLeaderboardType> GetCycleType(const google::protobuf::RepeatedField<int>& cycle,
                                                 std::int32_t cycleIndex);

// A daily cycle begins with its event: end, index and the event's estimate
// and bot targets (an entry under the same id is replaced).
void SetDailyLeaderboard(DailyLeaderboardState& state, std::int64_t eventId, Vevidu::Common::DateTime endTime,
                         std::int32_t cycleIndex, std::int32_t estimatedPlayerScore,
                         const LeaderboardBotTargets& botTargets);

// A weekly cycle begins: end, index, wins back to 0, and an entry without estimate or bots.
void SetWeeklyLeaderboard(DailyLeaderboardState& state, std::int64_t eventId, Vevidu::Common::DateTime endTime,
                          std::int32_t cycleIndex);

// A win: counted afresh from 0 when it comes at or after the weekly end (or
// before any weekly cycle).
void IncrementWeeklyWins(DailyLeaderboardState& state, Vevidu::Common::DateTime commandTime);

// The wins of the running week; 0 once its end has passed or before the first.
std::int32_t GetCurrentWeeklyWins(const DailyLeaderboardState* state, Vevidu::Common::DateTime gameTime);

// Every turn end: the turn counts, and becomes the best turn when it is at
// least the best, or when the best is more than 100 turns old.
void RecordLeaderboardTurn(DailyLeaderboardState& state, std::int32_t turnScore);

// A match result for the history: the high score the same way over a window
// of 20 results, and the points added to the day's total, dropping totals
// eight or more days older once eight days are kept.
void UpdateDailyLeaderboardStats(DailyLeaderboardState& state, std::int32_t pointsWon, std::int32_t dayIndex);

// The score the player is expected to reach on a daily leaderboard of `type`:
// the tuning's new-player value, or from 50 recorded turns on the history's
// measure scaled by 1.15 (single precision, halves to even).
std::int32_t EstimatePlayerScore(const DailyLeaderboardState* state, const PlayerStatistics* stats,
                                 DailyLeaderboardType type, const DailyLeaderboardComponent& tuning,
                                 std::int32_t currentDayIndex);

// The daily bots: the bot list shuffled, then each of the first
// `daily_bots_count` a target of a uniform 0.4 to 1.0 of the estimate
// (rounded half to even) plus a uniform -8 to 8.
LeaderboardBotTargets MakeBotTargets(std::vector<std::int64_t> botIds, std::int32_t botsCount,
                                     std::int32_t estimatedPlayerScore, Vevidu::Common::IRandom& random);

// A bot's shown score: its target times the player's share of the estimate,
// held between 0 and 1, rounded half to even.
std::int32_t GetBotShownScore(std::int32_t target, std::int32_t playerScore, std::int32_t estimatedPlayerScore);

}  // namespace game
