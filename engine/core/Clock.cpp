/*
 * Advances scaled and unscaled time from one real delta per frame; at scale 0.5, a 0.02 s frame
 * adds 0.02 to unscaledTime_ and 0.01 to time_.
 */
#include "engine/core/Clock.h"

namespace Engine {

Clock& Clock::Main() {
  static Clock clock;
  return clock;
}

std::chrono::system_clock::time_point Clock::UtcNow() const {
  return utcSource_ ? utcSource_() : std::chrono::system_clock::now();
}

void Clock::BeginFrame(double realSeconds) {
  realtime_ += realSeconds;
  unscaledDeltaTime_ = realSeconds;
  unscaledTime_ += realSeconds;
  deltaTime_ = realSeconds * timeScale_;
  time_ += deltaTime_;
}

void Clock::Reset() { *this = Clock(); }

}  // namespace Engine
