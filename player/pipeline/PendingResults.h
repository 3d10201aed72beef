#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// The promises of the command results not delivered yet, by command id. Few
// wait at a time (a batch's commands, mostly one), so they are looked up in
// a short list rather than hashed. The entry of a result taken out is kept for
// a later command's: its id's text is made once rather than for every command.
class PendingResults {
 public:
  using Promise = Engine::Promise<game::PlayerCommandResult>;

  // An id already waited for keeps its first promise.
  void Add(const std::string& commandId, const Promise& promise);
  // Takes out the promise of that command; none when nobody waits for it.
  std::optional<Promise> Take(const std::string& commandId);
  std::size_t Size() const { return waiting_; }
  void Clear();

 private:
  // Spare entries kept at most: a long batch leaves no more than these behind.
  static constexpr std::size_t MaxSpareEntries = 8;
  struct Entry {
    std::string CommandId;
    std::optional<Promise> Waiting;
  };

  // The first `waiting_` entries wait for their results; the rest are spare.
  std::vector<Entry> entries_;
  std::size_t waiting_ = 0;
};

}  // namespace Vevidu::Game
