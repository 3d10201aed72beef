#pragma once

#include <cstdint>
#include <optional>

#include "game/match/tuning_bots.pb.h"
#include "game/player/player_history.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The win-chance entry in force: the first whose requirements pass, else the
// first entry even though its own requirements failed; null for an empty
// list, which leaves the bot turn generator without a value.
const BotDifficultyTuning* ChooseBotDifficultyTuning(const BotDifficultyComponent& difficulty,
                                                     const RequirementCheck& requirements);

// A low and a high offset in points: the first two entries of an offset list.
struct BotScoreOffsets {
  std::int32_t low = 0;
  std::int32_t high = 0;
};

// None when the list holds fewer than two entries; entries past the second are ignored.
std::optional<BotScoreOffsets> GetBotWinScoreOffsets(const BotDifficultyComponent& difficulty);
std::optional<BotScoreOffsets> GetBotLoseScoreOffsets(const BotDifficultyComponent& difficulty);

// Points drawn uniformly from `min` (inclusive) to `maxExclusive`.
struct BotScoreDraw {
  std::int32_t min = 0;
  std::int32_t maxExclusive = 0;
};

// Classic matches: the reference score held between `min_bot_score` and
// `max_bot_score`; when the bounds cross, the lower bound wins.
std::int32_t ClampBotReferenceScore(const BotDifficultyComponent& difficulty, std::int32_t reference);
// Classic matches: the bot wins when a roll of 1 to 100 is at most its win percentage.
bool BotWinsClassicMatch(const BotDifficultyTuning& tuning, std::int32_t roll);
// Classic matches: how far above the clamped reference a winning bot lands.
std::optional<BotScoreDraw> GetClassicWinOffsetDraw(const BotDifficultyComponent& difficulty);
// Classic matches: how far below the clamped reference a losing bot lands.
// Near `min_bot_score` the draw runs up to the reference minus that floor
// (at least 50), from 0 when that bound is below the low lose offset.
std::optional<BotScoreDraw> GetClassicLoseOffsetDraw(const BotDifficultyComponent& difficulty,
                                                     std::int32_t clampedReference);

// Turn-based matches: whether the bot is to win the match. `roll` (1 to 100)
// comes from a stream seeded by the match id, so every generation for the
// same match decides alike. In the duel journey the bot wins on a roll above
// the win percentage; elsewhere the player's statistics decide: too few games (or none)
// and the bot loses, 5 to 9 games and it wins on a roll below 91, from 10
// games on it wins while the share of bot games the player did not win is
// below the win percentage.
bool BotWinsTurnBasedMatch(const BotDifficultyTuning& tuning, bool duelJourney, const PlayerStatistics* statistics,
                           std::int32_t roll);

// Points, both ends inclusive.
struct BotTurnScoreRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
};

// Turn-based matches: the score the bot's next slot should make. The bot aims
// its total after the turn at the leading total (the higher of its own total
// and the player's reference) plus the win offsets, or minus the lose offsets;
// the range is that aim less its current total, or 100 to 200 when either end
// would be negative. None when the offsets are not configured.
std::optional<BotTurnScoreRange> GetTurnBasedScoreRange(const BotDifficultyComponent& difficulty, bool botToWin,
                                                        std::int32_t botTotal, std::int32_t playerReference);

}  // namespace game
