/*
 * Decides whether a bot should win a match and by how many points, from configured tuning and
 * offsets. Classic matches clamp a reference score and then take a draw range around it;
 * turn-based matches turn the outcome into a score range for the next turn. Nothing here rolls:
 * callers pass rolls in and get ranges back, so equal input gives equal results.
 */
#include "schema/game/match/BotDifficultyComponent.h"

#include <algorithm>

namespace game {
namespace {

std::optional<BotScoreOffsets> FirstTwo(const google::protobuf::RepeatedField<std::int32_t>& offsets) {
  if (offsets.size() < 2) return std::nullopt;
  return BotScoreOffsets{offsets[0], offsets[1]};
}

constexpr std::int32_t LeastLoseDrawBound = 50;
constexpr BotTurnScoreRange FallbackTurnScoreRange{100, 200};

}  // namespace

// The result points into `difficulty`, so it must not outlive that message or the entry's removal
// from it.
const BotDifficultyTuning* ChooseBotDifficultyTuning(const BotDifficultyComponent& difficulty,
                                                     const RequirementCheck& requirements) {
  return FindFirstPassingOrFirst(difficulty.tuning(), requirements);
}

std::optional<BotScoreOffsets> GetBotWinScoreOffsets(const BotDifficultyComponent& difficulty) {
  return FirstTwo(difficulty.bot_win_score_offset());
}

std::optional<BotScoreOffsets> GetBotLoseScoreOffsets(const BotDifficultyComponent& difficulty) {
  return FirstTwo(difficulty.bot_lose_score_offset());
}

std::int32_t ClampBotReferenceScore(const BotDifficultyComponent& difficulty, std::int32_t reference) {
  // Applying the minimum last is what lets it win when the bounds cross: with 500 and 200, a
  // reference of 350 drops to 200 and then rises to 500.
  return std::max(std::min(reference, difficulty.max_bot_score()), difficulty.min_bot_score());
}

bool BotWinsClassicMatch(const BotDifficultyTuning& tuning, std::int32_t roll) {
  return roll <= tuning.bot_win_percentage();
}

std::optional<BotScoreDraw> GetClassicWinOffsetDraw(const BotDifficultyComponent& difficulty) {
  const auto offsets = GetBotWinScoreOffsets(difficulty);
  if (!offsets) return std::nullopt;
  return BotScoreDraw{offsets->low, offsets->high};
}

std::optional<BotScoreDraw> GetClassicLoseOffsetDraw(const BotDifficultyComponent& difficulty,
                                                     std::int32_t clampedReference) {
  const auto offsets = GetBotLoseScoreOffsets(difficulty);
  if (!offsets) return std::nullopt;
  // Held in 64 bits so that the subtractions below cannot overflow.
  const std::int64_t floor = difficulty.min_bot_score();
  if (static_cast<std::int64_t>(clampedReference) - offsets->high >= floor) {
    return BotScoreDraw{offsets->low, offsets->high};
  }
  // With floor 0, reference 30 and offsets 60 and 80, the distance 30 is raised to 50; that lies
  // below 60, so the draw runs from 0 to 50.
  const auto upper = static_cast<std::int32_t>(std::max<std::int64_t>(clampedReference - floor, LeastLoseDrawBound));
  return BotScoreDraw{upper < offsets->low ? 0 : offsets->low, upper};
}

bool BotWinsTurnBasedMatch(const BotDifficultyTuning& tuning, bool duelJourney, const PlayerStatistics* statistics,
                           std::int32_t roll) {
  // Comes before the null check because the duel journey ignores the statistics.
  if (duelJourney) return tuning.bot_win_percentage() < roll;
  if (statistics == nullptr || statistics->games_played() < 5) return false;
  if (statistics->games_played() < 10) return roll < 91;
  const std::int64_t played = statistics->bot_games_played();
  if (played <= 0) return false;
  // 1 - won / played < percentage / 100, kept in whole numbers so no rounding tips the edge.
  return (played - statistics->bot_games_won()) * 100 < static_cast<std::int64_t>(tuning.bot_win_percentage()) * played;
}

std::optional<BotTurnScoreRange> GetTurnBasedScoreRange(const BotDifficultyComponent& difficulty, bool botToWin,
                                                        std::int32_t botTotal, std::int32_t playerReference) {
  const auto offsets = botToWin ? GetBotWinScoreOffsets(difficulty) : GetBotLoseScoreOffsets(difficulty);
  if (!offsets) return std::nullopt;
  const std::int64_t leading = std::max(botTotal, playerReference);
  // When losing, the high offset gives the lower end, since it is subtracted. With lose offsets 10
  // and 50 and a leading total of 500, the aim is 450 to 490.
  const std::int64_t aimMin = botToWin ? leading + offsets->low : leading - offsets->high;
  const std::int64_t aimMax = botToWin ? leading + offsets->high : leading - offsets->low;
  const std::int64_t min = aimMin - botTotal;
  const std::int64_t max = aimMax - botTotal;
  if (min < 0 || max < 0) return FallbackTurnScoreRange;
  return BotTurnScoreRange{static_cast<std::int32_t>(min), static_cast<std::int32_t>(max)};
}

}  // namespace game
