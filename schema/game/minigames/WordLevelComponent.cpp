/*
 * Derives a level's three star thresholds from its number of answers, less the disconnected words
 * of its primary layout.
 */
#include "schema/game/minigames/WordLevelComponent.h"

#include <cmath>

#include "schema/game/minigames/CrosswordLayout.h"

namespace game {

std::vector<std::int32_t> GetStarThresholds(const WordLevelComponent& level) {
  const std::int32_t disconnected =
      level.primary_layout().words_size() - NonDisconnectedWordCount(level.primary_layout());
  const auto words = static_cast<float>(level.answers_size() - disconnected);
  std::vector<std::int32_t> thresholds;
  for (const float share : {0.25f, 0.5f, 0.75f}) {
    // Shares are rounded up: 10 words give 2.5, 5 and 7.5, hence 3, 5 and 8.
    thresholds.push_back(static_cast<std::int32_t>(std::ceil(words * share)));
  }
  return thresholds;
}

}  // namespace game
