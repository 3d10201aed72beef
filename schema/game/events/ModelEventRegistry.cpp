/*
 * Queues model events while a command runs, hands them over in that command's result, and
 * separately delivers batches of events to subscribers. Around a command the order is
 * OnPreCommandExecute, RaiseEvent as often as needed, then OnPostCommandExecute. Queueing runs no
 * callback; RaiseEventsNow and ProcessEvent work on events the caller passes in and do not read
 * the queue.
 */
#include "schema/game/events/ModelEventRegistry.h"

#include <utility>

#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

void ModelEventRegistry::Init() {
  // Subscriptions by case and subject stay in place; just the case-wide ones go.
  subscriptions_.ClearCases();
  eventQueue_.clear();
}

void ModelEventRegistry::Subscribe(ModelEventCase eventCase, ModelEventCallback callback) {
  subscriptions_.Subscribe(eventCase, std::move(callback));
}

void ModelEventRegistry::Subscribe(ModelEventCase eventCase, std::string_view subject, ModelEventCallback callback) {
  subscriptions_.Subscribe(eventCase, subject, std::move(callback));
}

void ModelEventRegistry::Unsubscribe(ModelEventCase eventCase, const ModelEventCallback& callback) {
  subscriptions_.Unsubscribe(eventCase, callback);
}

void ModelEventRegistry::Unsubscribe(ModelEventCase eventCase, std::string_view subject,
                                     const ModelEventCallback& callback) {
  subscriptions_.Unsubscribe(eventCase, subject, callback);
}

void ModelEventRegistry::RaiseEvent(game::ModelEvent event) { eventQueue_.push_back(std::move(event)); }

void ModelEventRegistry::OnPreCommandExecute() { eventQueue_.clear(); }

void ModelEventRegistry::OnPostCommandExecute(const game::PlayerCommand& command, game::PlayerCommandResult& result) {
  // The queue keeps its room for the next command's events.
  for (auto& event : eventQueue_) {
    // Stamped before the move, since the queued event's contents are unspecified afterwards.
    event.set_raised_by_command(command.header().command_id());
    *result.add_model_events() = std::move(event);
  }
  // Moved-from events still count as elements, so QueuedEvents would keep showing them without
  // this.
  eventQueue_.clear();
}

void ModelEventRegistry::RaiseEventsNow(std::span<game::ModelEvent* const> events) {
  for (game::ModelEvent* event : events) {
    subscriptions_.InvokeCase(event->ModelEventType_case(), *event);
    // Read after the case callbacks ran: they may have changed the event.
    if (!event->subject().empty()) subscriptions_.InvokeSubject(event->ModelEventType_case(), event->subject(), *event);
  }
}

void ModelEventRegistry::ProcessEvent(game::ModelEvent& event) {
  subscriptions_.InvokeCase(event.ModelEventType_case(), event);
}

}  // namespace Vevidu::Game
