#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The player's social profile, as far as level-ups refresh it. The teams
// subsystem implements it.
class IGameProfileManager {
 public:
  virtual ~IGameProfileManager() = default;
  // Pushes the meta text, level and progression score; `force` does not skip
  // a push made within the last 300 s.
  virtual Engine::Task<void> UpdateProfileMeta(bool force) = 0;
};

}  // namespace Vevidu::Game
