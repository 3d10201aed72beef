#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/math/Vec2.h"

namespace Vevidu::Tools::Explorer {

// What a player who follows a tutorial taps first: at a step that points at its target (a `TapHint` shown over
// it), the target, where it is drawn; each target once a step, so a card held at its hint's tap is not let go at
// the next. A step that one tap on its only target leaves as it was, the hint still on it, is stuck there; where a
// step points at several targets (the cards a hold waits for), each tap must at least reach its own.
class TutorialTaps {
 public:
  struct Tap {
    std::string step;    // the tutorial step it follows (`Screens::TutorialStep`)
    std::string target;  // the target's node path
    Engine::Vec2 at;     // where it is drawn on the screen, the point tapped
    int hints = 0;       // the step's hints shown with a target
    std::string taker;   // what a tap there reaches: the target, part of it, or what is drawn over it
  };

  // The tutorial step running now, "" for none.
  using StepNow = std::function<std::string()>;
  explicit TutorialTaps(StepNow stepNow) : stepNow_(std::move(stepNow)) {}

  // The next target to tap, none where no step runs or its hints are all followed.
  std::optional<Tap> Next();
  // After the tap and the frames it took: why the step is stuck, none when it advanced.
  std::optional<std::string> Stuck(const Tap& tap) const;

 private:
  StepNow stepNow_;
  std::string step_;              // the step whose targets were tapped
  std::set<std::string> tapped_;  // those targets
};

}  // namespace Vevidu::Tools::Explorer
