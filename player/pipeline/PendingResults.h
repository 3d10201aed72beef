#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// The promises of the command results not delivered yet, by command id. The
// entry of a result taken out is kept for a later command's: its node and its
// id's text are made once rather than made and freed for every command.
class PendingResults {
 public:
  using Promise = Engine::Promise<game::PlayerCommandResult>;

  // An id already waited for keeps its first promise.
  void Add(const std::string& commandId, const Promise& promise);
  // Takes out the promise of that command; none when nobody waits for it.
  std::optional<Promise> Take(const std::string& commandId);
  std::size_t Size() const { return promises_.size(); }
  void Clear() { promises_.clear(); }

 private:
  // Entries kept at most: a long batch leaves no more than these behind.
  static constexpr std::size_t MaxSpareEntries = 8;
  using Table = std::unordered_map<std::string, std::optional<Promise>>;

  Table promises_;
  std::vector<Table::node_type> spare_;
};

}  // namespace Vevidu::Game
