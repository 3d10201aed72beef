#pragma once

#include "engine/core/Task.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The level-up dialog, as far as the match end shows it after the experience
// has flown in. The tutorials subsystem implements and installs it; until one
// is installed no level-up is shown.
class ILevelUpDialog {
 public:
  virtual ~ILevelUpDialog() = default;
  // The level configuration of a level-up the player has not seen; null when there is none.
  virtual const game::EntityTemplate* UnseenLevelUp() = 0;
  // Completes when the dialog has closed.
  virtual Engine::Task<void> Display(const game::EntityTemplate& levelConfig) = 0;

  static ILevelUpDialog* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(ILevelUpDialog* dialog);
};

}  // namespace Vevidu::Game
