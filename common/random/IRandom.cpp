/*
 * Refuses a bound below 1 before the cast to unsigned, where -3 would become 4294967293, then lets
 * the engine scale `Generate`'s draws.
 */
#include "common/random/IRandom.h"

#include "common/Exceptions.h"
#include "engine/core/Random.h"

namespace Vevidu::Common {

std::int32_t IRandom::Next(std::int32_t maxValue) {
  if (maxValue < 1) throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.", "maxValue");
  return static_cast<std::int32_t>(
      Engine::Random::UniformBelow(static_cast<std::uint32_t>(maxValue), [this] { return Generate(); }));
}

}  // namespace Vevidu::Common
