#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/IUpdateable.h"

namespace Vevidu::Common {

// The one scheduler of periodic work. Once a frame it calls every registered
// item whose interval has strictly passed since it last ran (or registered),
// in registration order, each at most once. Times are the engine's real time
// since start-up, not scaled or paused game time.
//
// It catches nothing: an item that throws ends the frame's step, keeps its old
// time and is due again next frame. Items may register and deregister items,
// themselves included, from inside Update; an item registered during the step
// waits for a later frame, and one deregistered during it is not called again,
// so an item may deregister and destroy another. Main thread only. Items are
// not owned and must deregister before they go.
class UpdateManager {
 public:
  // The scheduler, created empty when there is none.
  static UpdateManager& Instance();
  // Ends the scheduler with its registrations; the next Instance() is a fresh
  // one. Not from inside an item's Update.
  static void DestroyInstance();

  // Stamps the item with the time now, adding it if new; an item already
  // registered is re-stamped, which postpones its next run.
  void Register(IUpdateable* toBeUpdated);
  // Unknown items are ignored.
  void Deregister(IUpdateable* toBeUpdated);

  // The per-frame step, called by the frame loop once a frame.
  void Update();

 private:
  using Entry = std::pair<IUpdateable*, float>;
  std::vector<Entry>::iterator Find(IUpdateable* item);

  static std::unique_ptr<UpdateManager> _instance;

  // Each item with the real time it last ran or was registered; registration order.
  std::vector<Entry> _managedUpdateables;
  // The items due in the current frame, null where one was deregistered
  // since; empty between frames.
  std::vector<IUpdateable*> _toUpdate;
};

}  // namespace Vevidu::Common
