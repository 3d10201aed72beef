#pragma once

#include <cstdint>

#include "common/FPSTracker.h"

namespace Vevidu::Game {

// Binds the frame-rate tracker's report to analytics: the event "fps" with
// its "average" and "min", through the counter installed when it reports
// (nothing while none is).
class FpsStats {
 public:
  static Common::FPSTracker::CountFps Counter();
};

}  // namespace Vevidu::Game
