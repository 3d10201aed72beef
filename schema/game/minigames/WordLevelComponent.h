#pragma once

#include <cstdint>
#include <vector>

#include "game/minigames/content_words.pb.h"

namespace game {

// The level's three star thresholds: with n its answers less the primary
// layout's disconnected words, the ceilings of n/4, n/2 and 3n/4 in single
// precision.
std::vector<std::int32_t> GetStarThresholds(const WordLevelComponent& level);

}  // namespace game
