/*
 * Delivers interface events to their listeners, at once or after the current frame. An immediate
 * raise goes straight to Deliver; a delayed one starts DeliverLater, which waits and then raises
 * the event again without delay, so both pass through the same stages. Subscriptions are handed on
 * to the table.
 */
#include "schema/game/events/ViewEventBus.h"

#include <utility>

#include "common/TaskExtensions.h"

namespace Vevidu::Game {

// self_ points back at this object, and its release together with the bus is what tells waiting
// deliveries that the bus is gone.
ViewEventBus::ViewEventBus(EndOfFrame endOfFrame)
    : endOfFrame_(std::move(endOfFrame)), self_(std::make_shared<ViewEventBus*>(this)) {
  if (!endOfFrame_) endOfFrame_ = [] { return Engine::EndOfFrame(); };
}

ViewEventBus::~ViewEventBus() = default;

void ViewEventBus::RaiseEvent(game::ViewEvent event, bool delay) {
  if (delay) {
    Common::TaskExtensions::WrapErrors(DeliverLater(self_, endOfFrame_, std::move(event)));
    return;
  }
  Deliver(event);
}

// Static, with parameters by value: after the wait the bus may no longer exist, so the coroutine
// keeps its own copies and touches no member before the lock succeeds.
Engine::Task<void> ViewEventBus::DeliverLater(std::weak_ptr<ViewEventBus*> bus, EndOfFrame endOfFrame,
                                              game::ViewEvent event) {
  co_await endOfFrame();
  if (const auto alive = bus.lock()) (*alive)->RaiseEvent(std::move(event), false);
}

void ViewEventBus::Deliver(const game::ViewEvent& event) {
  onAnyEvent_.Invoke(event);
  subscriptions_.InvokeCase(event.ViewEventType_case(), event);
  if (!event.subject().empty()) subscriptions_.InvokeSubject(event.ViewEventType_case(), event.subject(), event);
}

void ViewEventBus::Subscribe(ViewEventCase eventCase, ViewEventCallback callback) {
  subscriptions_.Subscribe(eventCase, std::move(callback));
}

void ViewEventBus::Subscribe(ViewEventCase eventCase, std::string_view subject, ViewEventCallback callback) {
  subscriptions_.Subscribe(eventCase, subject, std::move(callback));
}

void ViewEventBus::Unsubscribe(ViewEventCase eventCase, const ViewEventCallback& callback) {
  subscriptions_.Unsubscribe(eventCase, callback);
}

void ViewEventBus::Unsubscribe(ViewEventCase eventCase, std::string_view subject, const ViewEventCallback& callback) {
  subscriptions_.Unsubscribe(eventCase, subject, callback);
}

}  // namespace Vevidu::Game
