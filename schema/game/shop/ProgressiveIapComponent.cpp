/*
 * Places a moment in a repeating schedule of open window and cooldown, and picks the item list
 * whose requirements pass.
 */
#include "schema/game/shop/ProgressiveIapComponent.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

std::int32_t CycleOf(std::int64_t sinceStart, std::int64_t period) {
  // The floor matters before the start: 100 seconds early in an 86400-second period is cycle -1,
  // where integer division would give 0.
  const float cycle = std::floor(static_cast<float>(sinceStart) / static_cast<float>(period));
  // The limits are tested before the cast, since converting a float outside the int32 range is
  // undefined.
  if (cycle >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (cycle <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(cycle);
}

}  // namespace

ProgressiveIapWindow GetEventInfo(const ProgressiveIapComponent& component, std::int64_t nowUnixSeconds) {
  const std::int64_t period = component.duration() + component.cooldown();
  if (period <= 0) return {false, component.start_timestamp()};
  const std::int64_t windowStart =
      component.start_timestamp() + CycleOf(nowUnixSeconds - component.start_timestamp(), period) * period;
  const std::int64_t windowEnd = windowStart + component.duration();
  // With start 0, duration 3600 and cooldown 82800, now = 90010 falls in cycle 1: the window ended
  // at 90000, so the next instant is 172800.
  if (windowEnd >= nowUnixSeconds) return {true, windowEnd};
  return {false, windowStart + period};
}

const ProgressiveIapItemList* ChooseItemList(const ProgressiveIapComponent& component,
                                             const RequirementCheck& requirements) {
  return FindFirstPassingOrFirst(component.item_lists(), requirements);
}

}  // namespace game
