#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Task.h"
#include "game/events/events_view.pb.h"
#include "schema/game/shop/SubscriptionTable.h"

namespace Vevidu::Game {

using ViewEventCase = game::ViewEvent::ViewEventTypeCase;
using ViewEventCallback = EventCallback<const game::ViewEvent&>;

// The process-wide bus of user-interface notifications. A delivery calls the
// global listener chain, then the chain of the event's case, then, when the
// event has a subject, the chain of its case and subject. Each stage takes its
// chain as it stands when the stage begins, so a change made by a callback
// shows in the later stages but not in the running one.
class ViewEventBus {
 public:
  // Resumes once the current frame is over; deferred deliveries await it.
  using EndOfFrame = std::function<Engine::Task<void>()>;

  // Without an end-of-frame source, a deferred event waits for the engine's
  // end of frame, after the frame has been drawn.
  explicit ViewEventBus(EndOfFrame endOfFrame = {});
  ViewEventBus(const ViewEventBus&) = delete;
  ViewEventBus& operator=(const ViewEventBus&) = delete;
  ~ViewEventBus();

  void Init() {}

  // Called first for every delivered event, whatever its case.
  CallbackChain<const game::ViewEvent&>& OnAnyEvent() { return onAnyEvent_; }

  // With `delay` the event is delivered after the current frame and a failure
  // is reported as an unhandled error instead of reaching the raiser; without
  // it, delivery runs at once and a failing callback ends it and throws here.
  void RaiseEvent(game::ViewEvent event, bool delay);
  // An event of the case without a subject, delivered now, would reach a
  // callback: one that nobody would hear need not be made.
  bool HearsUnsubjected(ViewEventCase eventCase) const {
    return !onAnyEvent_.IsEmpty() || subscriptions_.HasCaseCallbacks(eventCase);
  }

  void Subscribe(ViewEventCase eventCase, ViewEventCallback callback);
  void Subscribe(ViewEventCase eventCase, std::string_view subject, ViewEventCallback callback);
  // Removes the most recently added equal callback; nothing when none matches.
  void Unsubscribe(ViewEventCase eventCase, const ViewEventCallback& callback);
  void Unsubscribe(ViewEventCase eventCase, std::string_view subject, const ViewEventCallback& callback);

 private:
  void Deliver(const game::ViewEvent& event);
  static Engine::Task<void> DeliverLater(std::weak_ptr<ViewEventBus*> bus, EndOfFrame endOfFrame,
                                         game::ViewEvent event);

  EndOfFrame endOfFrame_;
  CallbackChain<const game::ViewEvent&> onAnyEvent_;
  SubscriptionTable<ViewEventCase, const game::ViewEvent&> subscriptions_;
  // A deferred delivery holds it weakly, so a bus replaced meanwhile is not touched.
  std::shared_ptr<ViewEventBus*> self_;
};

}  // namespace Vevidu::Game
