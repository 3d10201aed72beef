#include "player/pipeline/PendingResults.h"

#include <utility>

namespace Vevidu::Game {

void PendingResults::Add(const std::string& commandId, const Promise& promise) {
  if (spare_.empty()) {
    promises_.try_emplace(commandId, promise);
    return;
  }
  Table::node_type entry = std::move(spare_.back());
  spare_.pop_back();
  entry.key() = commandId;
  entry.mapped() = promise;
  auto added = promises_.insert(std::move(entry));
  if (added.inserted) return;
  added.node.mapped().reset();
  spare_.push_back(std::move(added.node));
}

std::optional<PendingResults::Promise> PendingResults::Take(const std::string& commandId) {
  const auto found = promises_.find(commandId);
  if (found == promises_.end()) return std::nullopt;
  Table::node_type entry = promises_.extract(found);
  std::optional<Promise> promise = std::move(entry.mapped());
  entry.mapped().reset();
  if (spare_.size() < MaxSpareEntries) spare_.push_back(std::move(entry));
  return promise;
}

}  // namespace Vevidu::Game
