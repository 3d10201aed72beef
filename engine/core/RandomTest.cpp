/*
 * Checks the bounds, reach and repeatability of the shared random generator. Tests that draw
 * reseed it first where the outcome depends on the draws, so they neither inherit state from
 * earlier tests nor vary between runs.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace Engine {
namespace {

// Reseeds on each call, so the result depends on the seed and count alone and two calls can be
// compared.
std::vector<std::int32_t> Draws(std::uint32_t seed, int count) {
  Random::InitState(seed);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, 1000));
  return draws;
}

TEST(RandomTest, IntegersStayInsideTheRangeAndReachEveryValue) {
  Random::InitState(7);
  struct Case {
    std::int32_t min;
    std::int32_t maxExclusive;
  };
  // The widest case, 30 to 179, has 150 values, so 4000 draws give each about 27 chances; the
  // fixed seed makes the outcome the same every run.
  for (const Case c : {Case{1, 101}, Case{0, 2}, Case{-3, 4}, Case{30, 180}}) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 4000; ++i) {
      const std::int32_t value = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.maxExclusive);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), std::int64_t{c.maxExclusive} - c.min)
        << c.min << ".." << c.maxExclusive;
  }
}

TEST(RandomTest, AnEmptyIntegerRangeGivesItsLowerBound) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, TheWidestIntegerRangeDoesNotOverflow) {
  Random::InitState(11);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    // The offset can reach 4294967294, beyond a signed 32-bit integer; seeing both signs shows
    // that results come from both halves of the range.
    const std::int32_t value = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FractionsStayInsideBothBoundsWhicheverWayRound) {
  Random::InitState(3);
  for (int i = 0; i < 2000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const float ranged = Random::Range(0.1f, 0.7f);
    ASSERT_GE(ranged, 0.1f);
    ASSERT_LE(ranged, 0.7f);
    // The bounds are given high to low: the span is negative, and the clamp sorts them before use.
    const float reversed = Random::Range(5.0f, -5.0f);
    ASSERT_GE(reversed, -5.0f);
    ASSERT_LE(reversed, 5.0f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ASeedRepeatsItsDrawsAndOtherSeedsDiffer) {
  EXPECT_EQ(Draws(42, 20), Draws(42, 20));
  EXPECT_NE(Draws(42, 20), Draws(43, 20));
  // A xorshift state of all zeros would stay there and give only zeros.
  EXPECT_NE(Draws(0, 20), std::vector<std::int32_t>(20, 0));  // a zero seed still moves
}

TEST(RandomTest, APurposesSeedFollowsFromTheStartingSeedWhateverWasDrawnBefore) {
  Random::InitState(42);
  const std::uint32_t first = Random::SeedFor("experiments");
  Random::InitState(42);
  // These draws move the generator but leave the starting seed alone, which is what SeedFor reads.
  for (int draw = 0; draw < 7; ++draw) Random::NextSeed();
  EXPECT_EQ(Random::SeedFor("experiments"), first);
  EXPECT_NE(Random::SeedFor("shuffles"), first);
  Random::InitState(43);
  EXPECT_NE(Random::SeedFor("experiments"), first);
}

// Recorded matches replay these draws on every platform: the generator and its
// seeding must never change.
TEST(RandomTest, TheDrawsOfAFixedSeedNeverChange) {
  // The values are draws scaled to 0..999, so a change to the scaling in Range would show here
  // too.
  EXPECT_EQ(Draws(2024, 8), (std::vector<std::int32_t>{519, 171, 416, 291, 566, 744, 883, 251}));
}

}  // namespace
}  // namespace Engine
