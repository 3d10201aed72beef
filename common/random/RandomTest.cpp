/*
 * Checks the three generators against fixed sequences and the bounded draw they inherit from
 * `IRandom`. The known values pin the exact bits, since a stream resumed from saved state must go
 * on as before. Further tests cover saving and restoring, refused seeds and the jump.
 * `ScriptedRandom` stands in for a real generator where a test needs chosen draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "common/Exceptions.h"
#include "common/random/SplitMix64.h"
#include "common/random/Xoro128.h"
#include "common/random/Xorshift.h"

// Expected values come from common/testdata/random_sequences.py, written from
// the published algorithms apart from this code.

namespace Vevidu::Common {
namespace {

// Advances the caller's generator, so a second call goes on where the first stopped; the tests of
// resumed streams rely on it.
template <class Generator>
std::vector<std::uint32_t> Draw(Generator& generator, int count) {
  std::vector<std::uint32_t> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(generator.Generate());
  return values;
}

template <class Generator>
std::vector<std::uint64_t> Draw64(Generator& generator, int count) {
  std::vector<std::uint64_t> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(generator.Generate64());
  return values;
}

// The default state must equal an explicit `DEFAULT_SEED`, hence the same five values in both
// places.
TEST(XorshiftTest, KnownSequences) {
  Xorshift unseeded;
  EXPECT_EQ(Draw(unseeded, 5), (std::vector<std::uint32_t>{723471715, 2497366906, 2064144800, 2008045182, 3532304609}));

  const struct {
    std::uint32_t seed;
    std::vector<std::uint32_t> values;
  } cases[] = {
      {Xorshift::DEFAULT_SEED, {723471715, 2497366906, 2064144800, 2008045182, 3532304609}},
      {1, {270369, 67634689, 2647435461, 307599695, 2398689233}},
      {12345, {3336926330, 1697253807, 2816511904, 1955480042, 718842323}},
      {0xFFFFFFFF, {253983, 4228382207, 1958451267, 4056713434, 2049502865}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    Xorshift seeded(c.seed);
    EXPECT_EQ(Draw(seeded, 5), c.values);
    Xorshift reseeded;
    // One draw first, so that `Init` has to replace a state already moved on.
    reseeded.Generate();
    reseeded.Init(c.seed);
    EXPECT_EQ(Draw(reseeded, 5), c.values);
  }
}

// The fourth output is the whole state after four draws, so a generator seeded with it must give
// the fifth and later values.
TEST(XorshiftTest, TheLastOutputResumesTheStream) {
  Xorshift original(12345);
  Draw(original, 3);
  const std::uint32_t saved = original.Generate();
  const auto expected = Draw(original, 10);

  Xorshift restored(saved);
  EXPECT_EQ(Draw(restored, 10), expected);
}

TEST(XorshiftTest, AZeroSeedIsRefusedAndTheStateKept) {
  EXPECT_THROW(Xorshift(0), ArgumentException);

  Xorshift generator(1);
  try {
    generator.Init(0);
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "RNG seed may not be all zero");
    EXPECT_EQ(e.ParamName(), "seed");
  }
  // Still the first value for seed 1: the refused `Init` changed nothing.
  EXPECT_EQ(generator.Generate(), 270369u);
}

TEST(SplitMix64Test, KnownSequences) {
  SplitMix64 unseeded;
  EXPECT_EQ(Draw64(unseeded, 4), (std::vector<std::uint64_t>{0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4, 0x06c45d188009454f,
                                                             0xf88bb8a8724c81ec}));
  SplitMix64 seeded(1234567);
  EXPECT_EQ(Draw64(seeded, 4), (std::vector<std::uint64_t>{0x599ed017fb08fc85, 0x2c73f08458540fa5, 0x883ebce5a3f27c77,
                                                           0x3fbef740e9177b3f}));
  // The seed is zero-extended, not sign-extended.
  SplitMix64 allOnes;
  allOnes.Init(0xFFFFFFFF);
  EXPECT_EQ(Draw64(allOnes, 2), (std::vector<std::uint64_t>{0x73b13ba2aff181c0, 0x612043051340d3b4}));
}

// The expected values are the four of seed 1234567 above, with the first and third cut to their
// low 32 bits: 0x599ed017fb08fc85 gives 0xfb08fc85. A draw of either width uses up one whole step.
TEST(SplitMix64Test, BothDrawsAdvanceOneState) {
  SplitMix64 mixed(1234567);
  EXPECT_EQ(mixed.Generate(), 0xfb08fc85u);
  EXPECT_EQ(mixed.Generate64(), 0x2c73f08458540fa5u);
  EXPECT_EQ(mixed.Generate(), 0xa3f27c77u);
  EXPECT_EQ(mixed.Generate64(), 0x3fbef740e9177b3fu);
}

TEST(Xoro128Test, KnownSequences) {
  Xoro128 unseeded;
  EXPECT_EQ(unseeded.State0(), Xoro128::JUMP[0]);
  EXPECT_EQ(unseeded.State1(), Xoro128::JUMP[1]);
  // The first output is the sum of the two state words, wrapped at 64 bits; here the carry out of
  // the top is lost.
  EXPECT_EQ(Draw64(unseeded, 4), (std::vector<std::uint64_t>{0x971708f3725093ed, 0x94198c43f270ffda, 0x6c8a1522409eb368,
                                                             0xaf6418ee54f341ae}));

  Xoro128 fromSeed;
  fromSeed.Init(42u);
  EXPECT_EQ(fromSeed.State0(), 0xbdd732262feb6e95u);
  EXPECT_EQ(fromSeed.State1(), 0x28efe333b266f103u);
  EXPECT_EQ(Draw64(fromSeed, 4), (std::vector<std::uint64_t>{0xe6c71559e2525f98, 0xc47d57593d0cfb7a, 0x39de93182b828cf8,
                                                             0x7f6298c8e5492240}));

  // Small words make the steps easy to follow. The first output is 1 + 2 = 3; the state then
  // becomes 0x8000000000c003 and 0x3000000000, whose sum is the second output.
  Xoro128 fromWords;
  fromWords.Init(1, 2);
  EXPECT_EQ(Draw64(fromWords, 4),
            (std::vector<std::uint64_t>{0x3, 0x8000300000c003, 0x118406038000363, 0xa080fe5030c4c366}));

  Xoro128 low;
  low.Init(42u);
  // The low half of the first 64-bit value above, 0xe6c71559e2525f98.
  EXPECT_EQ(low.Generate(), 0xe2525f98u);
}

// `Init` reseeds the shared seeder before drawing from it, so what other instances did earlier
// cannot change the result.
TEST(Xoro128Test, SeedingFromThirtyTwoBitsIsRepeatable) {
  Xoro128 first;
  Xoro128 second;
  first.Init(42u);
  second.Init(7u);  // moves the shared seeder on
  second.Init(42u);
  EXPECT_EQ(Draw64(first, 8), Draw64(second, 8));
}

TEST(Xoro128Test, JumpMovesTwoToTheSixtyFourSteps) {
  // The expected state is the transition matrix raised to 2^64 applied to (1, 2).
  Xoro128 generator;
  generator.Init(1, 2);
  generator.Jump();
  EXPECT_EQ(generator.State0(), 0x814146b67b285f30u);
  EXPECT_EQ(generator.State1(), 0x7f6ff236623b4e25u);
  EXPECT_EQ(Draw64(generator, 2), (std::vector<std::uint64_t>{0xb138ecdd63ad55, 0x5c7f23c769570d3b}));
}

// Both words are needed to resume: unlike Xorshift, an output alone does not hold the state.
TEST(Xoro128Test, StateSurvivesSaveAndRestore) {
  Xoro128 original;
  original.Init(99u);
  Draw64(original, 5);
  const std::uint64_t saved0 = original.State0();
  const std::uint64_t saved1 = original.State1();
  const auto expected = Draw64(original, 10);

  Xoro128 restored;
  restored.Init(saved0, saved1);
  EXPECT_EQ(Draw64(restored, 10), expected);
}

TEST(Xoro128Test, BothZeroIsRefused) {
  Xoro128 generator;
  try {
    generator.Init(0, 0);
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Seed values cannot be both zero");
  }
  // The refusal comes before either word is written, so the default state remains. One zero word
  // is allowed, as the next line shows.
  EXPECT_EQ(generator.State0(), Xoro128::JUMP[0]);
  EXPECT_NO_THROW(generator.Init(0, 1));
}

// Gives scripted values, to reach the redraw of the bounded draw.
class ScriptedRandom : public IRandom {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  void Init(std::uint32_t) override {}
  // `at` throws once the script runs out, so an unexpected extra draw fails the test instead of
  // reading past the end.
  std::uint32_t Generate() override { return values_.at(next_++); }
  // How many values were taken, which tells a redraw from a first draw that was accepted.
  std::size_t Draws() const { return next_; }

 private:
  std::vector<std::uint32_t> values_;
  std::size_t next_ = 0;
};

TEST(IRandomTest, NextIsBoundedAndKnown) {
  Xorshift generator;
  // The draw scaled by the bound and cut to its high 32 bits: 723471715 * 6 / 2^32 is about 1.01,
  // so 1.
  EXPECT_EQ(generator.Next(6), 1);
  EXPECT_EQ(generator.Next(1000), 581);
  EXPECT_EQ(generator.Next(2147483647), 1032072399);

  // The seed is fixed, so whether 200 draws reach all five values is the same on every run.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int value = generator.Next(5);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 5);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(generator.Next(1), 0);
  EXPECT_THROW(generator.Next(0), ArgumentOutOfRangeException);
  EXPECT_THROW(generator.Next(-3), ArgumentOutOfRangeException);
}

TEST(IRandomTest, NextRedrawsWhereAResultWouldBeFavoured) {
  // For 3, a low half below 2^32 mod 3 = 1 is redrawn: 0 is, 0x80000000 is not.
  ScriptedRandom scripted({0, 0x80000000u});
  // 0x80000000 * 3 is 0x180000000: the high half 1 is the result.
  EXPECT_EQ(scripted.Next(3), 1);
  EXPECT_EQ(scripted.Draws(), 2u);

  ScriptedRandom single({0xFFFFFFFFu});
  // 0xFFFFFFFF * 3 is 0x2FFFFFFFD: the high half is 2 and the low half is large, so one draw is
  // enough.
  EXPECT_EQ(single.Next(3), 2);
  EXPECT_EQ(single.Draws(), 1u);
}

}  // namespace
}  // namespace Vevidu::Common
