#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class LoadingScreen;

// The process-wide busy overlay as one flow holds it: shown and hidden as
// through LoadingScreen, and taken down at once when the flow's frame is
// destroyed at a wait before it hid the overlay (its owner closed, or torn
// down by a restart), so that no overlay outlives the flow and takes every tap.
// The holds of one overlay are counted: a hold takes the overlay down only
// when it is the last live hold on it, so a flow's hide leaves the overlay up
// for another flow that still waits under it. It only ever takes down an
// overlay a hold's Display put up: not one it only retitled that a plain
// LoadingScreen::Display showed (its caller takes it down), nor one someone
// put up after it was hidden. A hold that showed nothing hides nothing.
class BusyOverlayHold {
 public:
  BusyOverlayHold() = default;
  BusyOverlayHold(const BusyOverlayHold&) = delete;
  BusyOverlayHold& operator=(const BusyOverlayHold&) = delete;
  ~BusyOverlayHold();

  // As LoadingScreen::Display; the overlay is held from the call on.
  Engine::Task<bool> Display(std::string title, int minWaitTime, int showDelay, std::string assetPath);
  // As LoadingScreen::Hide and HideImmediate, for the last hold only; the hold is let go.
  Engine::Task<bool> Hide();
  void HideImmediate();

 private:
  void Take(LoadingScreen* overlay, bool putUpHere);
  void Release();
  // Lets go of the hold: whether the overlay is now this hold's to take down.
  bool LetGo();

  Engine::Ref<LoadingScreen> held_;
};

}  // namespace Vevidu::Game
