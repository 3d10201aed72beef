#pragma once

#include <string>

#include "engine/core/Task.h"
#include "ui/widgets/IBusyOverlay.h"

namespace Vevidu::Game {

// The process-wide loading screen as the widgets that wait behind a busy
// overlay see it.
class LoadingScreenOverlay final : public IBusyOverlay {
 public:
  static LoadingScreenOverlay& Main();

  Engine::Task<void> Display(std::string title, float minWaitTime, float showDelay, std::string assetPath) override;
  Engine::Task<void> Hide() override;
};

}  // namespace Vevidu::Game
