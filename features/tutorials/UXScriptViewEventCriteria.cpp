/*
 * Listens to all view events on the bus on behalf of one script action and advances the driver
 * when a matching event arrives. BeginWatch stores the action and subscribes, OnViewEventRaised
 * filters and fires, and EndWatch forgets the action and unsubscribes. The watching_ flag records
 * whether a subscription exists, which keeps adding and removing in balance.
 */
#include "features/tutorials/UXScriptViewEventCriteria.h"

#include "common/hub/ServiceLocator.h"
#include "features/tutorials/UXScriptDriver.h"
#include "schema/game/events/UXScriptValidViewEvent.h"
#include "schema/game/events/ViewEventBus.h"

namespace Vevidu::Game {
namespace {

// Adding and removing both build their callback here, from the same object and method, so that a
// removal names the subscription that was added.
EventCallback<const game::ViewEvent&> Callback(UXScriptViewEventCriteria* criteria) {
  return {criteria, &UXScriptViewEventCriteria::OnViewEventRaised};
}

}  // namespace

void UXScriptViewEventCriteria::BeginWatch(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                                           const game::UXScriptAction& actionConfig, IUXScriptAction& actionImpl) {
  driver_ = &driver;
  containingET_ = &containingET;
  actionConfig_ = &actionConfig;
  actionImpl_ = &actionImpl;
  // Watching again after a run's completion flag was cleared must advance again.
  achieved_ = false;
  ViewEventBus* bus = ServiceLocator::ViewEvents();
  // A second call while subscribed only swaps the stored action and rearms it, so one event is not
  // delivered twice. Without a bus, watching_ stays false and a later call can still subscribe.
  if (bus == nullptr || watching_) return;
  bus->OnAnyEvent().Add(Callback(this));
  watching_ = true;
}

void UXScriptViewEventCriteria::EndWatch() {
  // The pointers are cleared even when no subscription exists; with actionConfig_ null, Match
  // rejects every event.
  driver_ = nullptr;
  containingET_ = nullptr;
  actionConfig_ = nullptr;
  actionImpl_ = nullptr;
  if (!watching_) return;
  watching_ = false;
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->OnAnyEvent().Remove(Callback(this));
}

void UXScriptViewEventCriteria::OnViewEventRaised(const game::ViewEvent& event) {
  if (achieved_ || !Match(event)) return;
  // Set before the driver runs, so an event raised while the script advances cannot fire this
  // criterion again.
  achieved_ = true;
  UXScriptDriver* driver = driver_;
  if (watching_) {
    watching_ = false;
    if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->OnAnyEvent().Remove(Callback(this));
  }
  // Advancing comes last, and through a local copy of the pointer, so no member is read once the
  // driver has taken over.
  if (driver != nullptr) driver->AdvanceScript();
}

bool UXScriptViewEventCriteria::Match(const game::ViewEvent& event) const {
  return actionConfig_ != nullptr && game::MatchesViewEvent(actionConfig_->view_event(), event);
}

}  // namespace Vevidu::Game
