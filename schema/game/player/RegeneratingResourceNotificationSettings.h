#pragma once

#include <cstdint>
#include <optional>

#include "game/player/content_resources.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The regeneration maximum: `regenerate_resource_max_amount` when 1 or more, else `max_value`.
std::int32_t GetRegenerationMax(const ResourceComponent& resource);

// The refill notification to schedule for a regenerating resource and how
// long after now it fires.
struct RefillNotification {
  const RegeneratingResourceNotification* notification = nullptr;
  std::int64_t delay_seconds = 0;
};

// Nothing when the resource has no notification settings, their requirements
// fail, the value is already at or above the regeneration maximum, or there is
// no text. Otherwise one text picked uniformly by a generator seeded with the
// millisecond (0-999) of the current game time, firing after
// `regenerate_resource_seconds` x the steps still missing (rounded up; a step
// is `regenerate_resource_amount` units when that is 2 or more, else 1).
std::optional<RefillNotification> GetRefillNotification(const ResourceComponent& resource, std::int32_t currentValue,
                                                        const RequirementCheck& requirements,
                                                        std::int32_t gameTimeMillisecond);

}  // namespace game
