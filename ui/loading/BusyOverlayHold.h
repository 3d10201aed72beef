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
// It only ever takes down the overlay its own Display showed or retitled, and
// that one only while no other live hold shares it; an overlay someone put up
// after it was hidden is not its own.
class BusyOverlayHold {
 public:
  BusyOverlayHold() = default;
  BusyOverlayHold(const BusyOverlayHold&) = delete;
  BusyOverlayHold& operator=(const BusyOverlayHold&) = delete;
  ~BusyOverlayHold();

  // As LoadingScreen::Display; the overlay is held from the call on.
  Engine::Task<bool> Display(std::string title, int minWaitTime, int showDelay, std::string assetPath);
  // As LoadingScreen::Hide and HideImmediate; the hold is let go.
  Engine::Task<bool> Hide();
  void HideImmediate();

 private:
  void Take(LoadingScreen* overlay);
  void Release();

  Engine::Ref<LoadingScreen> held_;
};

}  // namespace Vevidu::Game
