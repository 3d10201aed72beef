/*
 * Decides whether a regenerating resource gets a refill notification, which text it shows and
 * after how many seconds it fires.
 */
#include "schema/game/player/RegeneratingResourceNotificationSettings.h"

#include "common/random/SplitMix64.h"

namespace game {

std::int32_t GetRegenerationMax(const ResourceComponent& resource) {
  return resource.regenerate_resource_max_amount() >= 1 ? resource.regenerate_resource_max_amount()
                                                        : resource.max_value();
}

std::optional<RefillNotification> GetRefillNotification(const ResourceComponent& resource, std::int32_t currentValue,
                                                        const RequirementCheck& requirements,
                                                        std::int32_t gameTimeMillisecond) {
  if (!resource.has_regenerate_resource_reached_max_notification()) return std::nullopt;
  const RegeneratingResourceNotificationSettings& settings = resource.regenerate_resource_reached_max_notification();
  if (!requirements.Passes(settings.requirements())) return std::nullopt;
  const std::int32_t max = GetRegenerationMax(resource);
  if (currentValue >= max) return std::nullopt;
  // Has to come before the draw, which needs at least one text to choose from.
  if (settings.notifications().empty()) return std::nullopt;

  // The same millisecond gives the same seed and so the same pick.
  Vevidu::Common::SplitMix64 random(static_cast<std::uint32_t>(gameTimeMillisecond));
  const int pick = random.Next(settings.notifications_size());

  // A step of at least 1 also keeps the division below from dividing by zero.
  const std::int64_t step = resource.regenerate_resource_amount() >= 2 ? resource.regenerate_resource_amount() : 1;
  // Widened first, so a very negative value cannot overflow the subtraction.
  const std::int64_t missing = static_cast<std::int64_t>(max) - currentValue;
  // Rounds up: 3 missing units at 2 per step give (3 + 1) / 2 = 2 steps.
  const std::int64_t steps = (missing + step - 1) / step;
  // The pointer refers into `resource`, which must outlive the result.
  return RefillNotification{&settings.notifications(pick), resource.regenerate_resource_seconds() * steps};
}

}  // namespace game
