/*
 * Watches the player's regenerating resources and enqueues a command for those whose clock has run
 * out; the amounts themselves are not changed here. Init must run first, since it collects the
 * templates that the checks, the change handler and the notifications walk through. After that a
 * check is triggered by the frame update, a resume, a time offset event or, after a delay, a
 * change of a regenerating resource. The remaining methods answer when a resource refills and
 * schedule the notifications for it.
 */
#include "player/rules/RegeneratingResourceManager.h"

#include <cmath>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/ITimeManager.h"
#include "content/EntityTemplateManager.h"
#include "player/Player.h"
#include "player/commands/RegenerateResourcesCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/player/RegeneratingResourceNotificationSettings.h"
#include "schema/game/templates/LocalizationKey.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

RegeneratingResourceManager::RegeneratingResourceManager() = default;

// Ending the lifetime first stops a delayed check that is still waiting from touching the
// destroyed object; unsubscribing then keeps the event sources from calling it.
RegeneratingResourceManager::~RegeneratingResourceManager() {
  lifetime_.End();
  Unsubscribe();
}

void RegeneratingResourceManager::Init() {
  regeneratingResources_ = GameState::RequirePlayer("RegeneratingResourceManager::Init")
                               .GetEntityTemplatesByTag(game::RegeneratingResource, false);
  ProcessRegenerateResources();
  Subscribe();
}

// Collects the resources that are below their maximum and due, and hands them over in one command.
// It also works out the shortest interval among all those below their maximum, due or not, which
// decides whether the checks go on.
void RegeneratingResourceManager::ProcessRegenerateResources() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const Common::DateTime now = GameTime::Now();
  scratchEtids_.clear();
  // Stands for nothing regenerating until a resource below its maximum is found.
  std::int32_t shortest = -1;
  const auto& clocks = player->Record().regenerating_resource_state();
  for (const game::EntityTemplate* et : regeneratingResources_) {
    // A full or overfilled resource neither becomes due nor keeps the check running.
    if (player->GetResourceValue(et, now, true) >= player->GetRegeneratingResourceMaxValue(et)) continue;
    const std::int32_t interval = et->components().resource().regenerate_resource_seconds();
    // With intervals of 1800 and 600 seconds this ends at 600; the -1 has to be replaced first, or
    // it would win every comparison.
    shortest = shortest == -1 ? interval : std::min(shortest, interval);
    const auto clock = clocks.find(et->entity_template_id());
    // A resource below its maximum without a clock counts as due too, so the command also covers
    // one that has only just dropped.
    if (clock == clocks.end() || game::ToDateTime(clock->second) <= now) {
      scratchEtids_.push_back(et->entity_template_id());
    }
  }
  if (!scratchEtids_.empty()) {
    auto regeneration =
        game::Enqueue(ServiceLocator::SimulationManager(), RegenerateResourcesCommand::Create(scratchEtids_));
    // A manager in its panic state takes nothing; the next check finds the same resources due.
    if (!regeneration.IsNull()) Common::TaskExtensions::WrapErrors(regeneration);
  }
  // One shortest interval ahead while something regenerates; a second in the past rests the check.
  nextUpdate_ = now.AddSeconds(shortest);
  // The flag is stored separately so that Update need not infer it from the time.
  regenerating_ = shortest != -1;
}

void RegeneratingResourceManager::Update() {
  // Clocks are compared with the game time, so frame checks wait until that time has been
  // synchronized.
  const ITimeManager* time = ServiceLocator::Time();
  if (time == nullptr || !time->HasBeenSynchronized()) return;
  // While something regenerates the check runs every frame, also after a frame
  // longer than the shortest interval.
  const bool due = regenerating_ || GameTime::Now() <= nextUpdate_;
  if (due && GameState::LoadComplete()) ProcessRegenerateResources();
}

void RegeneratingResourceManager::OnResume() {
  if (GameState::LoadComplete()) ProcessRegenerateResources();
}

void RegeneratingResourceManager::Subscribe() {
  // Drops earlier subscriptions first, so a repeated Init does not leave the handlers registered
  // twice.
  Unsubscribe();
  if (Player* player = GameState::Player()) {
    game::SubscribeResourceChangedModelEvent(*player,
                                             ModelEventCallback(this, &RegeneratingResourceManager::OnResourceChanged));
    // The player and the bus are remembered so that Unsubscribe can tell whether they are still
    // the current ones.
    subscribedPlayer_ = player;
  }
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    bus->Subscribe(game::ViewEvent::kTimeOffset, ViewEventCallback(this, &RegeneratingResourceManager::OnTimeOffset));
    subscribedBus_ = bus;
  }
}

void RegeneratingResourceManager::Unsubscribe() {
  // Only while the player it subscribed to is still the current one: a
  // player that was replaced may be gone.
  if (subscribedPlayer_ != nullptr && subscribedPlayer_ == GameState::Player()) {
    game::UnsubscribeResourceChangedModelEvent(
        *subscribedPlayer_, ModelEventCallback(this, &RegeneratingResourceManager::OnResourceChanged));
  }
  // Cleared even when nothing was unsubscribed, so the old pointer is not kept once the player has
  // been replaced.
  subscribedPlayer_ = nullptr;
  if (subscribedBus_ != nullptr && subscribedBus_ == ServiceLocator::ViewEvents()) {
    subscribedBus_->Unsubscribe(game::ViewEvent::kTimeOffset,
                                ViewEventCallback(this, &RegeneratingResourceManager::OnTimeOffset));
  }
  subscribedBus_ = nullptr;
}

void RegeneratingResourceManager::OnResourceChanged(game::ModelEvent& obj) {
  // The event names the resource by its id written as decimal text, so the template ids are
  // converted for the comparison.
  const std::string& changed = obj.resource_changed().resource_changed();
  for (const game::EntityTemplate* et : regeneratingResources_) {
    if (changed == std::to_string(et->entity_template_id())) {
      // The check is delayed rather than run inside the event handler. One match is enough,
      // because the later check looks at every regenerating resource.
      Common::TaskExtensions::WrapErrors(DelayResume(ResourceChangedDelayMilliseconds));
      return;
    }
  }
}

void RegeneratingResourceManager::OnTimeOffset(const game::ViewEvent&) { ProcessRegenerateResources(); }

Engine::Task<void> RegeneratingResourceManager::DelayResume(int delayMs) {
  // Taken before the wait and kept in the coroutine itself, so it can still be read if the manager
  // is destroyed meanwhile. It must be tested before any member is used.
  const auto alive = lifetime_.Watch();
  co_await Engine::Delay(delayMs);
  if (alive) ProcessRegenerateResources();
}

// Gives -1 when the resource is at or above its maximum and 0 when it is below but has no clock
// yet. Otherwise the time left loses its fraction, so 12.9 seconds reads as 12.
std::int32_t RegeneratingResourceManager::GetSecondsUntilNextResource(std::int32_t resourceId) {
  Player& player = GameState::RequirePlayer("RegeneratingResourceManager::GetSecondsUntilNextResource");
  const Common::DateTime now = GameTime::Now();
  if (player.GetResourceValue(resourceId, now, true) >= player.GetRegeneratingResourceMaxValue(resourceId)) return -1;
  const auto& clocks = player.Record().regenerating_resource_state();
  const auto clock = clocks.find(resourceId);
  if (clock == clocks.end()) return 0;
  return static_cast<std::int32_t>(std::trunc((game::ToDateTime(clock->second) - now).TotalSeconds()));
}

// Gives 0 for an unknown id or a template without a resource component. An amount below 2,
// including one left unset, counts as 1.
std::int32_t RegeneratingResourceManager::GetRegenerateAmount(std::int32_t resourceId) {
  const game::EntityTemplate* et =
      GameState::RequirePlayer("RegeneratingResourceManager::GetRegenerateAmount").GetEntityTemplateById(resourceId);
  if (et == nullptr || !et->components().has_resource()) return 0;
  const std::int32_t amount = et->components().resource().regenerate_resource_amount();
  return amount < 2 ? 1 : amount;
}

// Estimates the refill by whole steps. With 3 missing, 2 per step and 600 seconds per interval,
// the count goes 3, 1, -1: two steps, so 1200 seconds from now. A full resource gives the current
// time.
Common::DateTime RegeneratingResourceManager::GetResourceReachesMaxTime(const game::EntityTemplate& resourceEt) {
  Player& player = GameState::RequirePlayer("RegeneratingResourceManager::GetResourceReachesMaxTime");
  const Common::DateTime now = GameTime::Now();
  const game::ResourceComponent& resource = resourceEt.components().resource();
  // Widened before the subtraction so that the difference cannot overflow 32 bits.
  std::int64_t missing = static_cast<std::int64_t>(player.GetRegeneratingResourceMaxValue(&resourceEt)) -
                         player.GetResourceValue(&resourceEt, now, true);
  // The same lower bound as in GetRegenerateAmount; here it also guarantees that the loop below
  // ends.
  const std::int64_t step = resource.regenerate_resource_amount() < 2 ? 1 : resource.regenerate_resource_amount();
  // Counted from now with a whole interval for the first step.
  std::int64_t seconds = 0;
  for (; missing > 0; missing -= step) seconds += resource.regenerate_resource_seconds();
  return now.AddSeconds(static_cast<double>(seconds));
}

// Does nothing without a player or a notification manager. For each regenerating resource, its
// settings, current value and the player's requirements decide whether there is a refill text to
// schedule.
void RegeneratingResourceManager::ScheduleLocalNotifications() {
  Player* player = GameState::Player();
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (player == nullptr || notifications == nullptr) return;
  const Common::DateTime now = GameTime::Now();
  const game::RequirementCheck requirements = game::RequirementCheck::For(*player, GameTime::Now());
  for (const game::EntityTemplate* et : regeneratingResources_) {
    const auto refill = game::GetRefillNotification(
        et->components().resource(), player->GetResourceValue(et, now, true), requirements, now.Millisecond());
    // No result means that nothing is scheduled for this resource; the others are still
    // considered.
    if (!refill) continue;
    const game::RegeneratingResourceNotification& text = *refill->notification;
    // The refill time is converted to UTC before it is handed over. An absent title or body is
    // passed on as null instead of as an empty default message.
    notifications->ScheduleLocalNotification(
        GetResourceReachesMaxTime(*et).ToUniversalTime(), game::Localize(text.has_body() ? &text.body() : nullptr),
        game::Localize(text.has_title() ? &text.title() : nullptr), "", "", "", "");
  }
}

}  // namespace Vevidu::Game
