#pragma once

#include <functional>

#include "common/time/DateTime.h"

namespace Vevidu::Game {

class TextLabel;

// What the temple's HUD button and carousel item show every frame: the short
// countdown to the window's end and the pickaxes held. The owner is asked to
// re-render once when the window ends, or when shown after the fifth door.
class TempleCountdown {
 public:
  // When shown: a temple whose doors are all open asks for a re-render.
  static void CheckDoorsLeft(const std::function<void()>& refreshNeeded);
  // Counts down to the current window's end from now on.
  void Start();
  void Tick(TextLabel* timerLabel, TextLabel* pickaxeLabel, const std::function<void()>& refreshNeeded);
  bool IsCountingDown() const { return updateTimer_; }

 private:
  bool updateTimer_ = false;
  Common::DateTime timer_;
};

}  // namespace Vevidu::Game
