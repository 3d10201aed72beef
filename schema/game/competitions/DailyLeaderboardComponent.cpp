/*
 * Answers questions about daily and weekly leaderboards from the tuning and the statistic type:
 * text keys, event numbers, bot listing, row order, unlock progress and notification times. The
 * functions keep no state between calls, and randomness comes in through the caller's roll. The
 * text keys are all built on one helper, so a title and its variants share the same stem.
 */
#include "schema/game/competitions/DailyLeaderboardComponent.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Logger.h"

namespace game {
namespace {

// The social service's event types and registration actions of the four statistics.
constexpr DailyLeaderboardEventKind DailyWinsEvent{11, 10};
constexpr DailyLeaderboardEventKind DailyBestTurnEvent{12, 7};
constexpr DailyLeaderboardEventKind DailyHighScoreEvent{10, 8};
constexpr DailyLeaderboardEventKind DailyTotalScoreEvent{9, 9};
constexpr int StartingNotificationCount = 5;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyLeaderboardComponent"); }

std::string KeyOf(DailyLeaderboardType type) {
  return "DailyLeaderboardType_" + GetDailyLeaderboardTypeShortName(type);
}

}  // namespace

std::string GetDailyLeaderboardTypeShortName(DailyLeaderboardType type) {
  // Protobuf has no name for an unknown number and returns an empty string, on which `substr` past
  // the end would throw. Such a value therefore becomes its digits before the prefix is cut.
  if (!DailyLeaderboardType_IsValid(type)) return std::to_string(static_cast<int>(type));
  constexpr std::string_view prefix = "DailyLeaderboardType_";
  return DailyLeaderboardType_Name(type).substr(prefix.size());
}

std::string GetDailyLeaderboardTitleKey(DailyLeaderboardType type) { return KeyOf(type); }

std::string GetDailyLeaderboardDescriptionKey(DailyLeaderboardType type, bool locked) {
  return KeyOf(type) + (locked ? "_desc_locked" : "_desc");
}

std::string GetDailyLeaderboardPointsKey(DailyLeaderboardType type, std::int32_t score) {
  return KeyOf(type) + (score == 1 ? "_points_single" : "_points");
}

DailyLeaderboardEventKind GetDailyLeaderboardEventKind(DailyLeaderboardType type) {
  switch (type) {
    case DailyLeaderboardType_Wins: return DailyWinsEvent;
    case DailyLeaderboardType_BestTurn: return DailyBestTurnEvent;
    case DailyLeaderboardType_HighScore: return DailyHighScoreEvent;
    case DailyLeaderboardType_TotalScore: return DailyTotalScoreEvent;
    default: Log().Error("failed to get daily leaderboard type"); return DailyTotalScoreEvent;
  }
}

bool IsBotListedOnDailyBoard(const DailyLeaderboardComponent& tuning, DailyLeaderboardType type,
                             std::int32_t botScore) {
  // The minimum itself is enough: with a minimum of 100, a bot at 100 is listed and one at 99 is
  // not.
  if (type == DailyLeaderboardType_HighScore) return botScore >= tuning.daily_bots_high_score_min();
  if (type == DailyLeaderboardType_TotalScore) return botScore >= tuning.daily_bots_total_score_min();
  return true;
}

void SortDailyBoard(std::vector<DailyBoardRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const DailyBoardRow& a, const DailyBoardRow& b) {
    // Each key is compared only when the ones before it are equal, which keeps the ordering strict
    // as the sort requires. The player (id 9) with 50, id 3 with 50 and id 5 with 70 come out as
    // 5, 9, 3.
    if (a.score != b.score) return a.score > b.score;
    if (a.isMe != b.isMe) return a.isMe;
    return a.playerId < b.playerId;
  });
}

bool IsEventOfCycleLength(const DailyLeaderboardComponent& tuning, bool isWeekly,
                          Vevidu::Common::TimeSpan eventLength) {
  const std::int32_t seconds = isWeekly ? tuning.weekly_duration_seconds() : tuning.daily_duration_seconds();
  // The lengths must match exactly; an event one second longer than the configured cycle is
  // refused.
  return eventLength == Vevidu::Common::TimeSpan::FromSeconds(seconds);
}

std::int32_t DrawBotScoreRefreshSeconds(const DailyLeaderboardComponent& tuning, const RollExclusive& roll) {
  const Int32Range& range = tuning.daily_bots_score_refresh_seconds();
  // Since the upper end is exclusive, equal bounds leave nothing to draw. A range of 30 to 30
  // returns 30 without calling `roll`, which is reached only with `min` below `max`.
  if (range.max() <= range.min()) return range.min();
  return roll(range.min(), range.max());
}

std::int32_t GetWeeklyWinsStillNeeded(const DailyLeaderboardComponent& tuning, std::int32_t weeklyWins) {
  // Wins beyond the requirement are held at 0: with 5 needed, 3 wins leave 2 and 7 wins leave 0,
  // not -2.
  return std::max(0, tuning.weekly_wins_unlock() - weeklyWins);
}

std::vector<Vevidu::Common::DateTime> GetDailyLeaderboardStartingTimes(const DailyLeaderboardComponent& tuning,
                                                                       Vevidu::Common::DateTime cycleEnd) {
  std::vector<Vevidu::Common::DateTime> times;
  for (int i = 0; i < StartingNotificationCount; ++i) {
    // The index starts at 0, so the first time is the cycle end itself. The cast makes the product
    // a double, which keeps long durations from overflowing 32 bits; 86400 seconds gives offsets
    // 0, 86400 and so on up to 345600.
    times.push_back(cycleEnd.AddSeconds(static_cast<double>(i) * tuning.daily_duration_seconds()));
  }
  return times;
}

}  // namespace game
