/*
 * Tests the frame limit before the time limit, so a run that meets both at once is reported by its
 * frames; both bounds are inclusive.
 */
#include "app/core/RunLimits.h"

#include <fmt/format.h>

namespace Vevidu::Game {

std::string RunLimits::Reached(int frame, double wallSeconds) const {
  if (frames_ > 0 && frame >= frames_) {
    return fmt::format("The run reached its frame limit ({} frames, after {:.3f} s (wall))", frames_, wallSeconds);
  }
  if (wallSeconds_ > 0 && wallSeconds >= wallSeconds_) {
    return fmt::format("The run reached its time limit ({} s (wall), after {} frames)", wallSeconds_, frame);
  }
  return "";
}

}  // namespace Vevidu::Game
