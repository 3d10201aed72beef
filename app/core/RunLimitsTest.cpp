/*
 * Feeds a table of limits and run states through Reached and compares the whole message, so the
 * wording, the named limit and the number format are all pinned.
 */
#include "app/core/RunLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Game {
namespace {

TEST(RunLimitsTest, TheFailureNamesTheLimitThatCameFirst) {
  struct Case {
    const char* name;
    int frames, seconds;  // the limits
    int frame;
    double wall;
    std::string reached;
  };
  // The bounds are tested from both sides: 59999 frames at 179.9 s gives an empty string, while
  // exactly 60000 frames or exactly 180 s already counts as reached.
  const std::vector<Case> cases = {
      {"no limits", 0, 0, 5000000, 3600, ""},
      {"short of both", 60000, 180, 59999, 179.9, ""},
      {"the frames, fast frames", 60000, 180, 60000, 12.5,
       "The run reached its frame limit (60000 frames, after 12.500 s (wall))"},
      {"the seconds, slow frames", 60000, 180, 4100, 180,
       "The run reached its time limit (180 s (wall), after 4100 frames)"},
      {"the seconds alone", 0, 180, 2000000, 180.25,
       "The run reached its time limit (180 s (wall), after 2000000 frames)"},
      {"both at once: the frames", 100, 1, 100, 1,
       "The run reached its frame limit (100 frames, after 1.000 s (wall))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunLimits(c.frames, c.seconds).Reached(c.frame, c.wall), c.reached) << c.name;
  }
}

}  // namespace
}  // namespace Vevidu::Game
