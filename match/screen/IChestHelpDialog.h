#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The chest help, as far as the chest widget opens it. The rewards feature
// implements it; it sets the player flag "chest_help_seen" when it opens.
class IChestHelpDialog {
 public:
  static constexpr const char* SeenFlag = "chest_help_seen";

  virtual ~IChestHelpDialog() = default;
  virtual Engine::Task<void> Display() = 0;
};

}  // namespace Vevidu::Game
