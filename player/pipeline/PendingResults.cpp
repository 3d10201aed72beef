/*
 * Keeps waiting entries packed ahead of spare ones, so Add and Take search just the first
 * `waiting_` entries.
 */
#include "player/pipeline/PendingResults.h"

#include <utility>

namespace Vevidu::Game {

void PendingResults::Add(const std::string& commandId, const Promise& promise) {
  for (std::size_t i = 0; i < waiting_; ++i) {
    if (entries_[i].CommandId == commandId) return;
  }
  if (waiting_ == entries_.size()) entries_.emplace_back();
  Entry& entry = entries_[waiting_++];
  entry.CommandId = commandId;
  entry.Waiting = promise;
}

std::optional<PendingResults::Promise> PendingResults::Take(const std::string& commandId) {
  for (std::size_t i = 0; i < waiting_; ++i) {
    Entry& entry = entries_[i];
    if (entry.CommandId != commandId) continue;
    std::optional<Promise> promise = std::move(entry.Waiting);
    // A moved-from optional still counts as holding a value, hence the reset.
    entry.Waiting.reset();
    // The last waiting entry fills the gap; the taken one becomes the first spare.
    if (Entry& last = entries_[--waiting_]; &last != &entry) std::swap(entry, last);
    // With 12 entries, the take that leaves 3 waiting drops one (12 > 11); the last take leaves 8.
    if (entries_.size() > waiting_ + MaxSpareEntries) entries_.pop_back();
    return promise;
  }
  return std::nullopt;
}

// Ids stay as spare text; the promises are let go without a result.
void PendingResults::Clear() {
  for (std::size_t i = 0; i < waiting_; ++i) entries_[i].Waiting.reset();
  waiting_ = 0;
}

}  // namespace Vevidu::Game
