#include "common/FPSTracker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Common {
namespace {

// Frames of 1/64 s: exact in binary, so that 17 frames make a sample of
// exactly 64 frames per second.
constexpr double kFrame = 1.0 / 64;

class FPSTrackerTest : public ::testing::Test {
 protected:
  FPSTrackerTest() {
    // The device's UTC clock follows the virtual real time.
    Engine::Clock::Main().SetUtcSource([] {
      const auto since = std::chrono::duration<double>(Engine::Clock::Main().RealtimeSinceStartupPrecise());
      return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 54) +
             std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
    });
  }

  // One frame of `seconds`, with the tracker's step first, as the main game object runs it.
  void Frame(double seconds = kFrame) {
    loop.Frame(seconds);
    tracker.Update();
  }
  void Run(double seconds) {
    for (double passed = 0; passed + 1e-9 < seconds; passed += kFrame) Frame();
  }

  Engine::TestLoop loop;
  Engine::TestLogSink log;
  std::vector<std::pair<std::int32_t, std::int32_t>> counted;
  FPSTracker tracker{[this](std::int32_t average, std::int32_t min) { counted.emplace_back(average, min); }};
};

TEST_F(FPSTrackerTest, ASteadyRateIsReportedOnceTheFirstMinuteHasPassed) {
  Run(60.0);
  EXPECT_FLOAT_EQ(tracker.Fps(), 64.0f);
  EXPECT_TRUE(counted.empty()) << "no report within the first minute";
  EXPECT_FALSE(tracker.MinuteFPSAverage().has_value());

  Run(0.5);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0], std::make_pair(64, 64));
  EXPECT_EQ(tracker.MinuteFPSAverage(), 64.0f);
  EXPECT_EQ(tracker.MinuteFPSMin(), 64.0f);
  EXPECT_EQ(log.Matching("FPS Report. Average: 64 Min: 64").size(), 1u);

  Run(59.0);
  EXPECT_EQ(counted.size(), 1u) << "about one report a minute";
  Run(1.5);
  EXPECT_EQ(counted.size(), 2u);
}

TEST_F(FPSTrackerTest, ALongFrameIsOneLowSampleAndTheMinutesMinimum) {
  Run(30.0);
  Frame(2.0);  // a pause of two seconds
  const float low = tracker.Fps();
  EXPECT_LT(low, 8.0f);
  Run(30.0);
  EXPECT_FLOAT_EQ(tracker.Fps(), 64.0f) << "the next samples are steady again";
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(tracker.MinuteFPSMin(), low);
  EXPECT_EQ(counted[0].second, static_cast<std::int32_t>(low)) << "truncated toward zero";
  EXPECT_LT(*tracker.MinuteFPSAverage(), 64.0f);
  EXPECT_EQ(counted[0].first, static_cast<std::int32_t>(*tracker.MinuteFPSAverage()));
}

TEST_F(FPSTrackerTest, SamplesWaitForMoreThanAQuarterSecond) {
  for (int i = 0; i < 17; ++i) Frame();  // the first step starts a sample, 0.25 s ago
  EXPECT_EQ(tracker.Fps(), 0.0f);
  Frame();
  EXPECT_FLOAT_EQ(tracker.Fps(), 64.0f);
  tracker.Report();
  EXPECT_TRUE(counted.empty()) << "nothing to report before a minute has closed";
}

}  // namespace
}  // namespace Vevidu::Common
