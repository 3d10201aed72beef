// The player model's engagement modifiers: tuning values scaled by the
// player's recent play, cached per unique value id until refreshed.
#include "player/Player.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/EngagementModComponent.h"
#include "content/EntityTemplateManager.h"
#include "player/commands/ClearEngagementModValueCommand.h"
#include "player/commands/SetEngagementModValueCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/TuningMath.h"

namespace Vevidu::Game {

// Tries the cached value first, then the template, and reports through the return value whether a
// modifier was found. Being const, it leaves the record alone and queues a command to store a
// fresh value.
bool Player::TryGetEngagementModValue(std::int32_t engagementModEtid, const std::string& uniqueValueId, float& value,
                                      bool forceRefresh) const {
  value = 0;
  // A cached id answers for whatever template is named with it.
  if (!forceRefresh) {
    const auto cached = record_.engagement_mod_values().find(uniqueValueId);
    if (cached != record_.engagement_mod_values().end()) {
      value = cached->second;
      return true;
    }
  }
  // Without a template manager, a matching template or an engagement component there is no
  // modifier, and nothing is queued.
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et = templates != nullptr ? templates->GetEntityTemplateById(engagementModEtid) : nullptr;
  if (et == nullptr || !et->components().has_engagement_mod()) return false;
  if (!game::TryGetValue(et->components().engagement_mod(), value)) return false;
  // The value is answered at once; the cache holds it only once the command has run.
  auto stored =
      game::Enqueue(ServiceLocator::SimulationManager(), SetEngagementModValueCommand::Create(uniqueValueId, value));
  // Nobody awaits this task, so it is handed to WrapErrors instead of being dropped with its
  // errors.
  if (!stored.IsNull()) Common::TaskExtensions::WrapErrors(stored);
  return true;
}

std::int32_t Player::GetValueModifiedByEngagement(std::int32_t baseValue, std::int32_t engagementModEtid,
                                                  const std::string& uniqueValueId) const {
  float modifier = 0;
  // A missing modifier means the base value unscaled. The 0 left in modifier must not reach the
  // product, or the tuning would fall to zero.
  if (!TryGetEngagementModValue(engagementModEtid, uniqueValueId, modifier, false)) return baseValue;
  return game::RoundProductHalfToEven(modifier, baseValue);
}

float Player::GetValueModifiedByEngagement(float baseValue, std::int32_t engagementModEtid,
                                           const std::string& uniqueValueId) const {
  float modifier = 0;
  if (!TryGetEngagementModValue(engagementModEtid, uniqueValueId, modifier, false)) return baseValue;
  // The float overload keeps the fraction, where the integer one rounds the product.
  return modifier * baseValue;
}

// Only the side effect matters: passing true skips the cache lookup and queues the new value. If
// the template yields none, the value cached earlier stays.
void Player::ForceRefreshEngagementModValue(std::int32_t engagementModEtid, const std::string& uniqueValueId) {
  float ignored = 0;
  TryGetEngagementModValue(engagementModEtid, uniqueValueId, ignored, true);
}

// Awaits the queued command, unlike the storing path, so the caller's task finishes only after it.
Engine::Task<void> Player::ClearEngagementModValue(const std::string& uniqueValueId) {
  co_await game::Enqueue(ServiceLocator::SimulationManager(), ClearEngagementModValueCommand::Create(uniqueValueId));
}

}  // namespace Vevidu::Game
