/*
 * Drives the shared dispatcher and clock through a TestLoop, checking posting order, the bound on
 * one pump, delivery of uncaught faults and the clock's readings.
 */
#include "engine/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestLoop.h"

namespace Engine {
namespace {

TEST(DispatcherTest, PostedWorkRunsInOrderAndWorkPostedMeanwhileRunsInTheSamePump) {
  TestLoop loop;
  std::vector<int> order;
  Post([&] {
    order.push_back(1);
    // Queued while the pump runs, so it lands behind the action that pushes 2, which was posted
    // before the pump began.
    Post([&] { order.push_back(3); });
  });
  Post([&] { order.push_back(2); });
  loop.Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DispatcherTest, WorkThatKeepsPostingItselfCannotHangAPump) {
  TestLoop loop;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    Post(again);
  };
  Post(again);
  loop.Pump();
  EXPECT_GT(runs, 1);
  EXPECT_TRUE(Dispatcher::Main().HasPendingWork());
  // The action still queued refers to this test's locals, so it is dropped before they go.
  Dispatcher::Main().Reset();
}

TEST(DispatcherTest, UncaughtFaultsGoToTheInstalledHandler) {
  TestLoop loop;
  std::string seen;
  Dispatcher::Main().SetUncaughtHandler([&](std::exception_ptr fault) {
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& e) {
      seen = e.what();
    }
  });
  // No pump follows, so the handler must have run by the time this call returns.
  Dispatcher::Main().RaiseUncaught(std::make_exception_ptr(std::runtime_error("lost")));
  EXPECT_EQ(seen, "lost");
}

TEST(ClockTest, TimeScaleAppliesToScaledTimeOnly) {
  TestLoop loop;
  Clock::Main().SetTimeScale(0.5f);
  // One real second at scale 0.5 adds 0.5 to scaled time and 1.0 to unscaled time.
  loop.Frame(1.0);
  EXPECT_DOUBLE_EQ(Clock::Main().Time(), 0.5);
  EXPECT_DOUBLE_EQ(Clock::Main().UnscaledTime(), 1.0);
  EXPECT_FLOAT_EQ(Clock::Main().RealtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Clock::Main().FrameCount(), 1);
}

TEST(ClockTest, UtcComesFromAnInjectableSource) {
  TestLoop loop;
  const auto fixed = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
  Clock::Main().SetUtcSource([fixed] { return fixed; });
  EXPECT_EQ(Clock::Main().UtcNow(), fixed);
}

}  // namespace
}  // namespace Engine
