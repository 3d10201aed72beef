#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vec2.h"
#include "tools/explorer/BusyOverlayWatch.h"

namespace Engine {
class FrameLoop;
}

namespace Vevidu::Tools::Explorer {

class Screens;

// The card table of the match screen shown, read as `CardTableCheck` reads
// it whenever the player sees it: with no dialog over it, or only one that
// leaves it in view (the achievements toast), at the step's end and at each
// rest of its cards between. A hand left in its slots after the record let
// its turn go is a fault once it has stayed past the limit: a resolved match
// keeps it a moment, until its end shows or its screen leaves.
class TableWatch {
 public:
  explicit TableWatch(double handWithoutATurnLimitSeconds) : handWithoutATurn_(handWithoutATurnLimitSeconds) {}

  // The faults of the table shown now, at `now` (seconds of the frames' time), each naming the screen and the
  // turn; at rest when the last frame found it so.
  std::vector<std::string> Read(const Screens& screens, Engine::Vec2 centre, double now);
  // Whether the table shown came to rest this frame (posed as in the frame before) in a pose and a state it
  // was not read in; false while no table is in view.
  bool NewRest(const Screens& screens, Engine::Vec2 centre);
  // From now on, at each frame's end (after the frame's destructions), `atANewRest` is called when the table
  // came to a new rest, to read it: a step's frames (a wait, a settle) pass rests a read at the step's end
  // never sees, as a player sees each of them. `centre` is the screen's at that frame.
  void Follow(Engine::FrameLoop& loop, const Screens& screens, std::function<Engine::Vec2()> centre,
              std::function<void()> atANewRest);
  // Forgets what it saw, as after a restart.
  void Reset();

 private:
  // Each card's place, its parent and its anchored position, and what the screen shows of the match.
  using Pose = std::vector<std::tuple<const void*, const void*, int, int, float, float>>;
  static Pose PoseNow(const Screens& screens, Engine::Vec2 centre);

  BusyOverlayWatch handWithoutATurn_;
  Pose last_;
  Pose read_;
  bool resting_ = false;  // the last frame posed the table as the one before
  Engine::Subscription eachFrame_;
};

}  // namespace Vevidu::Tools::Explorer
