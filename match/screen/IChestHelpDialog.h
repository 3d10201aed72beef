#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The chest help, as far as the chest widget opens it. The rewards feature
// implements and installs it; it sets the player flag "chest_help_seen" when
// it opens. Until one is installed a tap opens nothing.
class IChestHelpDialog {
 public:
  static constexpr const char* SeenFlag = "chest_help_seen";

  virtual ~IChestHelpDialog() = default;
  virtual Engine::Task<void> Display() = 0;

  static IChestHelpDialog* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IChestHelpDialog* dialog);
};

}  // namespace Vevidu::Game
