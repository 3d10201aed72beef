#pragma once

namespace Vevidu::Game {

// The locally stored identity of the player's account.
class ILocalIdentity {
 public:
  virtual ~ILocalIdentity() = default;
  // Deletes it for good: the next start creates a new player.
  virtual void DangerFlushLocalIdentity() = 0;
};

}  // namespace Vevidu::Game
