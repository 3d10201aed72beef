/*
 * Checks rounding of ties, clamping and NaN under each of the four standard rounding modes, and
 * that the function leaves the caller's mode alone.
 */
#include "common/RoundHalfEven.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vevidu::Common {
namespace {

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbourInAnyRoundingModeAndTheEndsClamp) {
  struct Case {
    float value;
    std::int32_t rounded;
  };
  // 12.5 and 37.5 are exact ties that go down and up to an even number; 12.51 is no tie and goes
  // to 13.
  const std::vector<Case> cases = {
      {12.5F, 12},
      {37.5F, 38},
      {12.51F, 13},
      {-2.5F, -2},
      {-3.5F, -4},
      {0.49F, 0},
      {3e9F, std::numeric_limits<std::int32_t>::max()},
      {-3e9F, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<std::int32_t>::min()},
  };
  // The mode is thread-wide state, so it is put back at the end for later tests.
  const int before = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.value);
      EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    }
    EXPECT_EQ(std::fegetround(), mode) << "the caller's mode is left as it was";
  }
  std::fesetround(before);
}

}  // namespace
}  // namespace Vevidu::Common
