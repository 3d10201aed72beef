#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/app/FrameLoop.h"
#include "engine/core/Signal.h"
#include "tools/explorer/Screens.h"

namespace Vevidu::Tools::Explorer {

// Each screen and dialog that a frame shows, the first time one does: it sees every frame the loop runs, so
// a dialog that opens and closes between two of the walk's looks (inside one step, in a drag's frames) is
// reached all the same. One under a loading screen (a boot's, a busy overlay's) is not shown to the player
// and waits for a frame without it.
class ReachedWatch {
 public:
  using FirstShown = std::function<void(const std::string& templatePath)>;

  ReachedWatch(const Screens& screens, FirstShown firstShown) : screens_(screens), firstShown_(std::move(firstShown)) {}

  // Looks at the end of each frame `loop` runs from now on, while the watch lives.
  void Follow(Engine::FrameLoop& loop);
  // Looks at what shows now.
  void Look();

 private:
  const Screens& screens_;
  FirstShown firstShown_;
  std::set<std::string> reached_;
  Engine::Subscription eachFrame_;
};

}  // namespace Vevidu::Tools::Explorer
