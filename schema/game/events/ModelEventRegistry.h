#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/events/events_model.pb.h"
#include "schema/game/shop/SubscriptionTable.h"

namespace game {
class PlayerCommand;
class PlayerCommandResult;
}  // namespace game

namespace Vevidu::Game {

using ModelEventCase = game::ModelEvent::ModelEventTypeCase;
using ModelEventCallback = EventCallback<game::ModelEvent&>;

// The player record's model-event side, outside the schema and the save: the
// queue of events raised while the current command runs, and the subscriptions
// by case and by case and subject. Events reach subscribers only through
// RaiseEventsNow, after their batch; one raised outside a command is dropped
// when the next command starts. A copy of the record starts with none of this,
// so the registry is not copyable.
class ModelEventRegistry {
 public:
  ModelEventRegistry() = default;
  ModelEventRegistry(const ModelEventRegistry&) = delete;
  ModelEventRegistry& operator=(const ModelEventRegistry&) = delete;

  // Binding a loaded or new record: empties the per-case table and the queue.
  void Init();

  void Subscribe(ModelEventCase eventCase, ModelEventCallback callback);
  void Subscribe(ModelEventCase eventCase, std::string_view subject, ModelEventCallback callback);
  // Removes the most recently added equal callback; nothing when none matches.
  void Unsubscribe(ModelEventCase eventCase, const ModelEventCallback& callback);
  void Unsubscribe(ModelEventCase eventCase, std::string_view subject, const ModelEventCallback& callback);

  // Appends to the queue; nothing is checked or merged.
  void RaiseEvent(game::ModelEvent event);

  // Right before a command runs: whatever is still queued is discarded.
  void OnPreCommandExecute();
  // After it ran, failed or not: stamps every queued event with the command's
  // id and moves it, in order, into the result.
  void OnPostCommandExecute(const game::PlayerCommand& command, game::PlayerCommandResult& result);

  // Delivers each event to the subscribers of its case, then, when its subject
  // is not empty, to those of its case and subject. Callbacks receive the very
  // objects given, so a change one makes is seen by the next. A failing
  // callback ends the delivery and its exception goes to the caller.
  void RaiseEventsNow(std::span<game::ModelEvent* const> events);
  // Delivers one event to the subscribers of its case only, never to those of
  // a subject. The command pipeline does not use it.
  void ProcessEvent(game::ModelEvent& event);

  const std::vector<game::ModelEvent>& QueuedEvents() const { return eventQueue_; }

 private:
  SubscriptionTable<ModelEventCase, game::ModelEvent&> subscriptions_;
  std::vector<game::ModelEvent> eventQueue_;
};

}  // namespace Vevidu::Game
