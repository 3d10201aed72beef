#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/app/FrameLoop.h"
#include "engine/core/Signal.h"
#include "engine/test/ScreenScan.h"
#include "tools/explorer/Screens.h"

namespace Vevidu::Tools::Explorer {

// Each screen and dialog that a frame shows, the first time one does: it sees every frame the loop runs, so
// a dialog that opens and closes between two of the walk's looks (inside one step, in a drag's frames) is
// reached all the same. One under a loading screen (a boot's, a busy overlay's) is not shown to the player
// and waits for a frame without it. Following the frames, each one reached is also handed on at its first
// rest, as the screen checks read it: the first frame posed as the one before while it shows (its opening's
// fade and slide over, its words in), or, for one that never rests (a looping pulse), once it has shown for
// as long as the checks wait; one gone before either is never handed on.
class ReachedWatch {
 public:
  using FirstShown = std::function<void(const std::string& templatePath)>;
  using Shown = std::function<const Engine::DrawList&()>;

  ReachedWatch(const Screens& screens, FirstShown firstShown) : screens_(screens), firstShown_(std::move(firstShown)) {}

  // Looks at the end of each frame `loop` runs from now on, while the watch lives; with `atRest`, each one
  // reached is handed to it at its first rest in the frames `shown` draws, or after `restAtMostSeconds` of the
  // frames' clock.
  void Follow(Engine::FrameLoop& loop, Shown shown = {}, FirstShown atRest = {}, double restAtMostSeconds = 0);
  // Looks at what shows now.
  void Look();

 private:
  // At a frame's end: the ones reached and not yet at rest, against the frame before.
  void LookForRest();

  const Screens& screens_;
  FirstShown firstShown_;
  std::set<std::string> reached_;
  Shown shown_;
  FirstShown atRest_;
  double restAtMost_ = 0;
  std::map<std::string, double> restless_;  // reached, not yet at rest: when each first showed
  std::optional<Engine::ScreenScan::Pose> lastPose_;
  Engine::Subscription eachFrame_;
};

}  // namespace Vevidu::Tools::Explorer
