/*
 * Checks that random draws are reproducible from the player record alone. The tests give a manager
 * a record through Init, draw from named streams, and compare the results and the stored state
 * with known values, a separate generator or a second manager. Each record is declared before its
 * manager, which keeps a pointer to it.
 */
#include "content/grants/RandomManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/random/Xorshift.h"

namespace Vevidu::Game {
namespace {

// The record starts with no stream states, so the first draw of each stream takes its seed from
// the global generator.
game::Player PlayerWithSeed(std::uint32_t seed) {
  game::Player player;
  player.set_global_rng_seed(seed);
  return player;
}

// The state whose next xorshift output is `output` (each step is invertible).
std::uint32_t StateBefore(std::uint32_t output) {
  // Solves y = x ^ (x << shift) for x. The lowest `shift` bits of y are already right, and each
  // pass settles at least `shift` more, so 32 passes are enough for any shift from 1 up.
  const auto undoLeft = [](std::uint32_t y, int shift) {
    std::uint32_t x = y;
    for (int i = 0; i < 32; ++i) x = y ^ (x << shift);
    return x;
  };
  // The mirror case settles bits from the top down: with a shift of 17, the top 17 are right at
  // the start.
  const auto undoRight = [](std::uint32_t y, int shift) {
    std::uint32_t x = y;
    for (int i = 0; i < 32; ++i) x = y ^ (x >> shift);
    return x;
  };
  // The generator shifts left 13, right 17, left 5, so the steps are undone from last to first.
  return undoLeft(undoRight(undoLeft(output, 5), 17), 13);
}

TEST(RandomManagerTest, TheFirstTwoRollsOfSeed12345AreOneThenTwo) {
  game::Player player = PlayerWithSeed(12345);
  RandomManager random;
  random.Init(player);

  // The stream's seed is 3336926330 + 1, and its first raw value, 1697524110, is a multiple of 6,
  // giving 1 + 0. The next raw value reads as -1545041503, with remainder -1, giving 1 + 1.
  EXPECT_EQ(random.RollInclusive(1, 6), 1);
  EXPECT_EQ(player.global_rng_seed(), 3336926330u);
  EXPECT_EQ(player.rng_state().at("Default"), 1697524110u);
  EXPECT_EQ(random.RollInclusive(1, 6), 2);  // raw 2749925793 is negative as a signed value
  EXPECT_EQ(player.rng_state().at("Default"), 2749925793u);
  EXPECT_EQ(player.global_rng_seed(), 3336926330u);  // only a new stream moves the global generator
}

TEST(RandomManagerTest, DegenerateRangesReturnTheirMinimumAndStillDraw) {
  struct Case {
    bool inclusive;
    std::int32_t min;
    std::int32_t max;
    std::int32_t expected;
  };
  // The spans are 1, 0, -5, 1 and -12; Fold raises those below 1 to 1, and a remainder by 1 is 0,
  // so the minimum comes back.
  const std::vector<Case> cases = {
      {true, 5, 5, 5}, {false, 3, 3, 3}, {false, 7, 2, 7}, {false, 0, 1, 0}, {true, 9, -4, 9},
  };
  for (const Case& c : cases) {
    game::Player player = PlayerWithSeed(99);
    RandomManager random;
    random.Init(player);
    // The first draw creates the "Default" entry, without which at() below would throw.
    random.RollRaw("Default");
    const std::uint32_t before = player.rng_state().at("Default");
    const std::int32_t value = c.inclusive ? random.RollInclusive(c.min, c.max) : random.RollExclusive(c.min, c.max);
    EXPECT_EQ(value, c.expected) << c.min << ".." << c.max;
    EXPECT_NE(player.rng_state().at("Default"), before) << c.min << ".." << c.max;
  }
}

TEST(RandomManagerTest, RangeDrawsStayInsideTheirRange) {
  game::Player player = PlayerWithSeed(4242);
  RandomManager random;
  random.Init(player);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 200; ++i) {
    const std::int32_t exclusive = random.RollExclusive("LootTables", 0, 2);
    ASSERT_TRUE(exclusive == 0 || exclusive == 1);
    const std::int32_t inclusive = random.RollInclusive(-3, 3);
    ASSERT_GE(inclusive, -3);
    ASSERT_LE(inclusive, 3);
    sawLow = sawLow || inclusive == -3;
    sawHigh = sawHigh || inclusive == 3;
  }
  // The fixed seed makes this outcome repeatable, not a matter of chance.
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomManagerTest, StreamsAdvanceApartAndEveryDrawIsWrittenBack) {
  game::Player player = PlayerWithSeed(12345);
  RandomManager random;
  random.Init(player);
  random.RollRaw("LootTables");
  const std::uint32_t loot = player.rng_state().at("LootTables");
  for (int i = 0; i < 5; ++i) {
    const std::uint32_t raw = random.RollRaw("Default");
    // A xorshift output is also its next state, so the stored value equals the value just drawn.
    EXPECT_EQ(player.rng_state().at("Default"), raw);
  }
  EXPECT_EQ(player.rng_state().at("LootTables"), loot);
  const std::uint32_t defaultState = player.rng_state().at("Default");
  random.RollExclusive("LootTables", 0, 100);
  EXPECT_EQ(player.rng_state().at("Default"), defaultState);
  EXPECT_NE(player.rng_state().at("LootTables"), loot);
}

TEST(RandomManagerTest, AStoredStateSeedsItsStreamUnchanged) {
  game::Player player = PlayerWithSeed(12345);
  (*player.mutable_rng_state())["LootTables"] = 777;
  RandomManager random;
  random.Init(player);

  Common::Xorshift expected(777);
  EXPECT_EQ(random.RollRaw("LootTables"), expected.Generate());
  // A nonzero stored state bypasses NextStreamSeed, leaving the global seed untouched.
  EXPECT_EQ(player.global_rng_seed(), 12345u);
}

TEST(RandomManagerTest, ASavedAndReloadedRecordContinuesEveryStream) {
  game::Player uninterrupted = PlayerWithSeed(2024);
  RandomManager straight;
  straight.Init(uninterrupted);
  std::vector<std::int32_t> expected;
  for (int i = 0; i < 6; ++i)
    expected.push_back(straight.RollExclusive(i % 2 == 0 ? "Default" : "LootTables", 0, 1000));

  game::Player saved = PlayerWithSeed(2024);
  std::vector<std::int32_t> actual;
  {
    // This manager is destroyed before the record is serialized, so only the record carries the
    // streams onward.
    RandomManager first;
    first.Init(saved);
    for (int i = 0; i < 3; ++i) actual.push_back(first.RollExclusive(i % 2 == 0 ? "Default" : "LootTables", 0, 1000));
  }
  game::Player reloaded;
  ASSERT_TRUE(reloaded.ParseFromString(saved.SerializeAsString()));
  RandomManager second;
  second.Init(reloaded);
  // Starting at 3 keeps the alternation in step: "Default" has drawn twice and "LootTables" once,
  // so "LootTables" is next.
  for (int i = 3; i < 6; ++i) actual.push_back(second.RollExclusive(i % 2 == 0 ? "Default" : "LootTables", 0, 1000));

  EXPECT_EQ(actual, expected);
  EXPECT_EQ(reloaded.rng_state().at("Default"), uninterrupted.rng_state().at("Default"));
  EXPECT_EQ(reloaded.global_rng_seed(), uninterrupted.global_rng_seed());
}

TEST(RandomManagerTest, SeedsTheGeneratorRefusesAreServedAnyway) {
  // A record whose global seed is 0 runs from the generator's default state, the same on every device.
  game::Player zeroA = PlayerWithSeed(0);
  game::Player zeroB = PlayerWithSeed(0);
  RandomManager a;
  RandomManager b;
  a.Init(zeroA);
  b.Init(zeroB);
  EXPECT_EQ(a.RollRaw("Default"), b.RollRaw("Default"));
  EXPECT_NE(zeroA.global_rng_seed(), 0u);

  // A global value of 4294967295 would seed a stream with 0: the next global value is taken instead.
  ASSERT_EQ(Common::Xorshift(StateBefore(0xFFFFFFFFu)).Generate(), 0xFFFFFFFFu);
  game::Player wrapping = PlayerWithSeed(StateBefore(0xFFFFFFFFu));
  RandomManager random;
  random.Init(wrapping);
  // A generator started from the skipped value yields the one that follows it, which the manager
  // must end on.
  Common::Xorshift global(0xFFFFFFFFu);
  const std::uint32_t next = global.Generate();
  random.RollRaw("Default");
  EXPECT_EQ(wrapping.global_rng_seed(), next);
  EXPECT_NE(wrapping.rng_state().at("Default"), 0u);

  // A stored state of 0 is no state: the stream is seeded afresh.
  game::Player zeroState = PlayerWithSeed(12345);
  (*zeroState.mutable_rng_state())["Default"] = 0;
  RandomManager fresh;
  fresh.Init(zeroState);
  EXPECT_NO_THROW(fresh.RollRaw("Default"));
  // This is the first global value from seed 12345, which shows that a new stream seed was taken.
  EXPECT_EQ(zeroState.global_rng_seed(), 3336926330u);
}

TEST(RandomManagerTest, DrawingBeforeInitIsAProgrammingError) {
  RandomManager random;
  // Stream checks the player pointer before RollRaw writes to the record, so the call throws
  // instead of dereferencing null.
  EXPECT_THROW(random.RollRaw("Default"), std::logic_error);
}

}  // namespace
}  // namespace Vevidu::Game
