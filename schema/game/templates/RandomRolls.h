#pragma once

#include <cstdint>
#include <functional>

namespace game {

// Draws from the player's seeded stream "Default" (`RandomManager`): a
// uniform whole number from `min` inclusive to `max` exclusive, and from `min`
// to `max` both inclusive. Each draw advances and stores the stream.
using RollExclusive = std::function<std::int32_t(std::int32_t min, std::int32_t maxExclusive)>;
using RollInclusive = std::function<std::int32_t(std::int32_t min, std::int32_t maxInclusive)>;

}  // namespace game
