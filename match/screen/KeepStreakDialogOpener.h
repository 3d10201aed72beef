#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "match/screen/IKeepStreakDialog.h"

namespace Vevidu::Game {

// The match end's way to the keep-streak dialog: opens it and completes when
// it has closed, whatever the player chose.
class KeepStreakDialogOpener : public IKeepStreakDialog {
 public:
  static KeepStreakDialogOpener& Instance();
  Engine::Task<void> Display(std::int32_t prevWinStreak) override;
};

}  // namespace Vevidu::Game
