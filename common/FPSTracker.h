#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace Vevidu::Common {

// Measures the rendered frame rate in quarter-second samples and, about once
// a minute, logs and counts the average and the lowest sample of the minute
// that has just closed. Samples are timed on the device's UTC clock; the
// minute and the report run on real time since start-up, never on scaled
// game time. The main game object makes one and calls Update first thing in
// every frame. Main thread only.
class FPSTracker {
 public:
  // Counts the analytics event "fps" with its average and min, each truncated
  // toward zero; the shell binds it to the analytics counter.
  using CountFps = std::function<void(std::int32_t average, std::int32_t min)>;

  static constexpr float OneMinute = 60.0f;

  explicit FPSTracker(CountFps countFps);

  // Starts the minute and the report timer now; the first Update does the same.
  void Init();
  void Update();
  // Logs and counts the last completed minute; nothing before one has completed.
  void Report();

  std::optional<float> MinuteFPSAverage() const { return minuteFPSAverage_; }
  std::optional<float> MinuteFPSMin() const { return minuteFPSMin_; }
  // The latest sample, in frames per second.
  float Fps() const { return fps_; }

 private:
  void StartSample();
  void AddSample(float sample);

  CountFps countFps_;
  bool hasInit_ = false;
  float lastStatReportTime_ = 0;
  float lastMinuteReadOut_ = 0;
  // Seconds per sample.
  float refresh_ = 0.25f;
  float fps_ = 0;
  // 100-ns UTC ticks and the rendered-frame count at the start of the sample.
  std::int64_t lastRefreshTicks_ = 0;
  std::int32_t lastRefreshFrame_ = 0;
  float minuteAccum_ = 0;
  std::int32_t minuteAccumSamples_ = 0;
  float minuteMinimum_ = std::numeric_limits<float>::max();
  float minuteRollingAverage_ = 0;
  std::optional<float> minuteFPSAverage_;
  std::optional<float> minuteFPSMin_;
};

}  // namespace Vevidu::Common
