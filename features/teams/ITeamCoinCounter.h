#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// What the team chat's cells need of the dialog that holds the chat: its coin
// counter. A help or a claim worth a few coins flies them in one by one; a
// larger reward only puts the counter on the balance.
class ITeamCoinCounter {
 public:
  virtual ~ITeamCoinCounter() = default;

  // The counter shows the player's coins at once, without sound or flight.
  virtual void SyncCoinsNow() = 0;
  // One coin flying from `source` to the counter, leaving `indexInSeq` × 100 ms
  // after the call; it counts up on arrival.
  virtual Engine::Task<void> SpawnCoinDoober(Engine::Node* source, std::int32_t indexInSeq) = 0;
  // Counts one coin up with the counter's bump; `numInSeq` is not used.
  virtual void ReceiveCoinSingleDoober(std::int32_t numInSeq) = 0;
};

}  // namespace Vevidu::Game
