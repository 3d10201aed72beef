/*
 * Pins the seeded sequence and the draws derived from it to fixed values, because layouts rebuilt
 * from a seed change if any value does. `Raw` gives each comparison a fresh generator; the other
 * tests share one across calls to check ranges and refusals.
 */
#include "common/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "common/Exceptions.h"

// Expected values come from common/testdata/seeded_random_reference.py,
// written from the algorithm's description apart from this code.

namespace Vevidu::Common {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::vector<std::int32_t> Raw(std::int32_t seed, int count) {
  SeededRandom generator(seed);
  std::vector<std::int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(generator.NextRaw());
  return values;
}

TEST(SeededRandomTest, KnownRawSequences) {
  // Seeds 1 and -1 share a row because the sign is dropped. `kMin` is replaced by the largest
  // integer and so matches `kMax`. Seed 0 differs from those two only in the third and sixth
  // values here.
  const struct {
    std::int32_t seed;
    std::vector<std::int32_t> values;
  } cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957}},
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},
      {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559}},
      {kMin, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
      {kMax, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    EXPECT_EQ(Raw(c.seed, 6), c.values);
  }
}

TEST(SeededRandomTest, ASeedAndItsNegationGiveOneSequenceFarIntoTheTable) {
  // Past the 55 entries, so every entry has been rewritten at least once.
  for (const std::int32_t seed : {3, 1000, 161803398, kMax - 1}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(Raw(seed, 200), Raw(-seed, 200));
  }
  EXPECT_NE(Raw(3, 20), Raw(4, 20));
}

TEST(SeededRandomTest, DerivedDrawsStayInTheirRanges) {
  SeededRandom narrow(7);
  std::vector<std::int32_t> small;
  for (int i = 0; i < 6; ++i) small.push_back(narrow.Next(-5, 5));
  // Each is -5 plus a tenth-step of the sample: -2 means a sample from 0.3 up to 0.4.
  EXPECT_EQ(small, (std::vector<std::int32_t>{-2, 3, 1, -5, -2, 1}));

  // Wider than one raw value: two raw values per draw.
  SeededRandom wide(7);
  std::vector<std::int32_t> large;
  // The range is 4294967295, so these four results use eight raw values.
  for (int i = 0; i < 4; ++i) large.push_back(wide.Next(kMin, kMax));
  EXPECT_EQ(large, (std::vector<std::int32_t>{822959690, -1419354886, -786909591, -91104739}));

  SeededRandom generator(0);
  for (int i = 0; i < 1000; ++i) {
    // Equal bounds still take a raw value, as does `Next(0)`, so each round moves the generator on
    // by five.
    EXPECT_EQ(generator.Next(9, 9), 9);
    EXPECT_EQ(generator.Next(0, 1), 0);
    EXPECT_EQ(generator.Next(0), 0);
    const double x = generator.NextDouble();
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    const std::int32_t n = generator.Next(10);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 10);
  }
}

// Only reversed bounds are errors; equal ones are accepted above.
TEST(SeededRandomTest, ReversedBoundsAreRefused) {
  SeededRandom generator(0);
  EXPECT_THROW(generator.Next(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(generator.Next(2, 1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Vevidu::Common
