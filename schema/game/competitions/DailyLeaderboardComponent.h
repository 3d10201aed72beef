#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "game/competitions/tuning_events.pb.h"
#include "schema/game/templates/RandomRolls.h"

namespace game {

// The cycles themselves (which statistic a cycle uses, the estimate and the
// bots' targets and shown scores) are the leaderboard state's rules
// (DailyLeaderboardState.h); these read the rest of the tuning.

// A statistic's name without its prefix ("BestTurn"); the number for a value
// outside the enumeration.
std::string GetDailyLeaderboardTypeShortName(DailyLeaderboardType type);
// Its texts on the General sheet: "DailyLeaderboardType_BestTurn" (title),
// with "_desc", "_desc_locked", and "_points" after a row's score ("_points_single" for exactly 1).
std::string GetDailyLeaderboardTitleKey(DailyLeaderboardType type);
std::string GetDailyLeaderboardDescriptionKey(DailyLeaderboardType type, bool locked);
std::string GetDailyLeaderboardPointsKey(DailyLeaderboardType type, std::int32_t score);

// The social-service event that carries a statistic: its event type and
// registration action (numbers of the event scope configuration). A value
// outside the enumeration logs "failed to get daily leaderboard type" and is
// taken as the total score.
struct DailyLeaderboardEventKind {
  std::int32_t eventType = 0;
  std::int32_t actionType = 0;
};
DailyLeaderboardEventKind GetDailyLeaderboardEventKind(DailyLeaderboardType type);

// A day's board and a week's of one type share its event type and action, so
// an event serves the cycle of its own length: `daily_duration_seconds` for
// the daily cycle, `weekly_duration_seconds` for the weekly.
bool IsEventOfCycleLength(const DailyLeaderboardComponent& tuning, bool isWeekly, Vevidu::Common::TimeSpan eventLength);

// High-score and total-score boards leave out bots below their minimum;
// best-turn and wins boards list every bot.
bool IsBotListedOnDailyBoard(const DailyLeaderboardComponent& tuning, DailyLeaderboardType type, std::int32_t botScore);

// One row of a daily board.
struct DailyBoardRow {
  std::int64_t playerId = 0;
  std::int32_t score = 0;
  bool isMe = false;
};
// Highest score first; on equal scores the player's own row, then ascending
// player id. A row's rank is its position + 1.
void SortDailyBoard(std::vector<DailyBoardRow>& rows);

// Seconds until a bot's shown score is recomputed: drawn from `min`
// (inclusive) to `max` (exclusive) of `daily_bots_score_refresh_seconds`;
// `min` when the range is empty.
std::int32_t DrawBotScoreRefreshSeconds(const DailyLeaderboardComponent& tuning, const RollExclusive& roll);

// Wins still needed this week before the weekly board opens (0: open).
std::int32_t GetWeeklyWinsStillNeeded(const DailyLeaderboardComponent& tuning, std::int32_t weeklyWins);

// The notification "daily_leaderboard_starting": at the end of the current
// daily cycle and four more times, `daily_duration_seconds` apart.
std::vector<Vevidu::Common::DateTime> GetDailyLeaderboardStartingTimes(const DailyLeaderboardComponent& tuning,
                                                                       Vevidu::Common::DateTime cycleEnd);

}  // namespace game
