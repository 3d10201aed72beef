/*
 * Shifts the stored day offset of a player's puzzle calendar, leaving a player without a
 * progression record untouched.
 */
#include "schema/game/minigames/DailyPuzzleProgression.h"

#include <algorithm>
#include <limits>

namespace game {

void AdvanceDailyPuzzle(Player& player, std::int32_t days) {
  if (!player.has_daily_puzzle_progression()) return;
  DailyPuzzleProgression& progression = *player.mutable_daily_puzzle_progression();
  // Summed in 64 bits and clamped, so 2147483647 plus 1 stays 2147483647.
  progression.set_admin_date_offset(static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(progression.admin_date_offset()) + days,
                               std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

}  // namespace game
