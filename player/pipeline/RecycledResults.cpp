/*
 * Feeds three small stacks of used protobuf objects from finished results and hands them out
 * again, last in first out. Recycle fills them up to a fixed limit, and the Lend and Take methods
 * pop one when there is one and otherwise leave the caller to do without.
 */
#include "player/pipeline/RecycledResults.h"

#include <utility>

#include "engine/core/Dispatcher.h"

namespace Vevidu::Game {

RecycledResults::RecycledResults() {
  headers_.reserve(MaxKept);
  events_.reserve(MaxKept);
  processed_.reserve(MaxKept);
}

void RecycledResults::Recycle(game::PlayerCommandResult&& result) {
  if (!Engine::IsMainThread()) return;
  if (result.has_for_command() && headers_.size() < MaxKept) headers_.emplace_back(result.release_for_command());
  if (result.model_events_size() > 0 && events_.size() < MaxKept) {
    auto& events = events_.emplace_back();
    events.Swap(result.mutable_model_events());
    for (auto& event : events) {
      if (!event.has_command_processed() || processed_.size() >= MaxKept) continue;
      processed_.emplace_back(event.release_command_processed())->Clear();
    }
    events.Clear();
  }
}

void RecycledResults::LendHeader(game::PlayerCommand& command) {
  if (headers_.empty()) return;
  command.set_allocated_header(headers_.back().release());
  headers_.pop_back();
}

void RecycledResults::LendEvents(game::PlayerCommandResult& result) {
  // Swapping into a result that has events would move those into the kept slot, and pop_back would
  // then destroy them.
  if (events_.empty() || result.model_events_size() > 0) return;
  result.mutable_model_events()->Swap(&events_.back());
  events_.pop_back();
}

std::unique_ptr<game::CommandProcessedModelEvent> RecycledResults::TakeProcessedEvent() {
  if (processed_.empty()) return nullptr;
  auto room = std::move(processed_.back());
  processed_.pop_back();
  return room;
}

}  // namespace Vevidu::Game
