/*
 * Turns frame counts into samples, samples into a minute's average and minimum, and those into a
 * report. Update drives it: once a sample has lasted long enough it is added to the open minute,
 * then the minute may close, then a report may go out. The order matters, since a report reads the
 * values the close has just stored.
 */
#include "common/FPSTracker.h"

#include <chrono>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Logger.h"

namespace Vevidu::Common {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.FPSTracker"); }

float Realtime() { return Engine::Clock::Main().RealtimeSinceStartup(); }

std::int64_t UtcTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(Engine::Clock::Main().UtcNow().time_since_epoch()).count();
}

// The shortest decimal form that reads back as the same float.
std::string ShortestText(float value) { return fmt::format("{}", value); }

}  // namespace

FPSTracker::FPSTracker(CountFps countFps) : countFps_(std::move(countFps)) {}

void FPSTracker::Init() {
  lastStatReportTime_ = Realtime();
  lastMinuteReadOut_ = lastStatReportTime_;
}

void FPSTracker::StartSample() {
  lastRefreshTicks_ = UtcTicks();
  lastRefreshFrame_ = Engine::Clock::Main().FrameCount();
}

void FPSTracker::Update() {
  if (!hasInit_) {
    hasInit_ = true;
    Init();
    StartSample();
  }
  const std::int64_t now = UtcTicks();
  const double elapsed = static_cast<double>(now - lastRefreshTicks_) / 10'000'000.0;
  // Strictly longer than the refresh time: at 1/64 s per frame, 16 frames are exactly 0.25 s and
  // wait; the 17th gives 17 / 0.265625 = 64.
  if (!(elapsed > refresh_)) return;
  const std::int32_t frames = Engine::Clock::Main().FrameCount() - lastRefreshFrame_;
  fps_ = static_cast<float>(frames / elapsed);
  StartSample();
  AddSample(fps_);

  const float realtime = Realtime();
  if (realtime - lastMinuteReadOut_ > OneMinute && minuteAccumSamples_ > 0) {
    minuteFPSAverage_ = minuteRollingAverage_;
    minuteFPSMin_ = minuteMinimum_;
    minuteAccum_ = 0;
    minuteAccumSamples_ = 0;
    // The largest float, so the next minute's first sample becomes its minimum.
    minuteMinimum_ = std::numeric_limits<float>::max();
    lastMinuteReadOut_ = realtime;
  }
  // Without a closed minute the report timer stays put, so the report follows as soon as one
  // closes.
  if (realtime - lastStatReportTime_ > OneMinute && minuteFPSAverage_) {
    lastStatReportTime_ = realtime;
    Report();
  }
}

void FPSTracker::AddSample(float sample) {
  ++minuteAccumSamples_;
  minuteAccum_ += sample;
  minuteRollingAverage_ = minuteAccum_ / static_cast<float>(minuteAccumSamples_);
  if (sample < minuteMinimum_) minuteMinimum_ = sample;
}

void FPSTracker::Report() {
  if (!minuteFPSAverage_ || !minuteFPSMin_) return;
  Log().Info("FPS Report. Average: " + ShortestText(*minuteFPSAverage_) + " Min: " + ShortestText(*minuteFPSMin_));
  // The log keeps the fractions; the counter gets whole numbers, 59.9 becoming 59.
  if (countFps_) countFps_(static_cast<std::int32_t>(*minuteFPSAverage_), static_cast<std::int32_t>(*minuteFPSMin_));
}

}  // namespace Vevidu::Common
