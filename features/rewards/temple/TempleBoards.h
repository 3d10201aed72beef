#pragma once

#include <array>

#include "features/rewards/temple/TempleGemLayout.h"
#include "features/rewards/temple/TempleManager.h"

namespace Vevidu::Game {

// The boards behind the five doors. Part of what a saved game means, as the
// gem layout is: a change moves the gems of windows already under way.
class TempleBoards {
 public:
  static const std::array<TempleBoard, TempleManager::DoorCount>& Doors();
};

}  // namespace Vevidu::Game
