#pragma once

#include <string>

#include "engine/core/Task.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/widgets/IBusyOverlay.h"

namespace Vevidu::Game {

// The process-wide loading screen as one waiting flow holds it, through a
// BusyOverlayHold.
class LoadingScreenOverlay final : public IBusyOverlay {
 public:
  Engine::Task<void> Display(std::string title, float minWaitTime, float showDelay, std::string assetPath) override;
  Engine::Task<void> Hide() override;

 private:
  BusyOverlayHold hold_;
};

}  // namespace Vevidu::Game
