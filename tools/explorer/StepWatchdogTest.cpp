#include "tools/explorer/StepWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Vevidu::Tools::Explorer {
namespace {

using std::chrono::milliseconds;

class StepWatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The stack names the call that hangs (sleep_for, or in an optimised build the
// nanosleep it is inlined to); the last line says where the walk was.
TEST_F(StepWatchdogTest, AStepThatHangsEndsTheWalkWithTheHangingStackAndWhereItWas) {
  EXPECT_EXIT(
      {
        StepWatchdog watchdog(std::chrono::seconds(1));
        watchdog.Begin(7, "on UI/Screens/Lobby");
        watchdog.Note("touching Play");
        std::this_thread::sleep_for(milliseconds(5000));
      },
      ::testing::ExitedWithCode(3),
      "(sleep_for|nanosleep)(.|\n)*step 7 \\(on UI/Screens/Lobby, touching Play\\) ran for over 1 s of real time, "
      "with no request on the wire and no work off the main thread");
}

TEST_F(StepWatchdogTest, StepsThatEachEndInTimeRunOnPastTheLimit) {
  StepWatchdog watchdog(std::chrono::seconds(1));
  for (int step = 0; step < 8; ++step) {
    watchdog.Begin(step, "on UI/Screens/Lobby");
    std::this_thread::sleep_for(milliseconds(300));
  }
  SUCCEED();
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
