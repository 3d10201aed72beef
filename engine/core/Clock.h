#pragma once

#include <chrono>
#include <functional>

namespace Engine {

// The engine's one clock. The frame loop advances it from real time; tests
// advance it by hand, so nothing ever needs to sleep. Device UTC is a source
// that tests may replace.
class Clock {
 public:
  using UtcSource = std::function<std::chrono::system_clock::time_point()>;

  static Clock& Main();

  // Seconds of real time since start-up, in single precision as the game reads it.
  float RealtimeSinceStartup() const { return static_cast<float>(realtime_); }
  double RealtimeSinceStartupPrecise() const { return realtime_; }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  int FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  std::chrono::system_clock::time_point UtcNow() const;
  void SetUtcSource(UtcSource source) { utcSource_ = std::move(source); }

  // Moves every clock on by `realSeconds` of real time for a new frame.
  void BeginFrame(double realSeconds);
  // Moves real time on without a frame, as while the app is suspended.
  void AdvanceRealtime(double realSeconds) { realtime_ += realSeconds; }
  void EndFrame() { ++frameCount_; }

  // Back to start-up: zero times, frame 0, scale 1, the system's UTC.
  void Reset();

 private:
  double realtime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  int frameCount_ = 0;
  float timeScale_ = 1.0f;
  UtcSource utcSource_;
};

}  // namespace Engine
