/*
 * Pins the behaviour of the shuffles, the dictionary and enumerable helpers and ForEach. The
 * shuffle tests compare whole orders against fixed lists, so a change to the generator, the
 * seeding or the way positions are drawn shows up even when the result is still a valid
 * permutation. A counting wrapper around a real generator checks how much randomness a shuffle
 * uses. The dictionary tests cover null pointers as well as ordinary merging and adding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/DictionaryExtensions.h"
#include "common/EnumerableExtensions.h"
#include "common/Extensions.h"
#include "common/ListExtensions.h"
#include "common/random/Xorshift.h"

// Expected orders come from common/testdata/random_sequences.py.

namespace Vevidu::Common {
namespace {

// Counts the draws of a wrapped generator.
class CountingRandom : public IRandom {
 public:
  // Holds the generator by reference, so the wrapped one must outlive this object.
  explicit CountingRandom(IRandom& inner) : inner_(inner) {}
  void Init(std::uint32_t seed) override { inner_.Init(seed); }
  // Counts first and then forwards, so the sequence is that of the wrapped generator.
  std::uint32_t Generate() override {
    ++draws;
    return inner_.Generate();
  }
  int draws = 0;

 private:
  IRandom& inner_;
};

// The numbers from 0 to count - 1 in order, so a shuffled list shows directly which start index
// landed where.
std::vector<int> Range(int count) {
  std::vector<int> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), 0);
  return values;
}

TEST(ListExtensionsTest, SeededShufflesGiveKnownOrders) {
  auto list = Range(10);
  ListExtensions::ShuffleSeeded(list, 7);
  EXPECT_EQ(list, (std::vector<int>{0, 4, 8, 1, 7, 9, 6, 5, 2, 3}));

  // A negative seed is accepted and has a fixed order of its own.
  auto negative = Range(10);
  ListExtensions::ShuffleSeeded(negative, -1);
  EXPECT_EQ(negative, (std::vector<int>{2, 4, 5, 9, 1, 8, 6, 0, 3, 7}));

  // A deck's size; the order was worked out apart from this code, from the
  // definitions of SplitMix64, xoroshiro128+ and the unbiased draw below n.
  auto deck = Range(22);
  ListExtensions::ShuffleSeeded(deck, 20261227);
  EXPECT_EQ(deck, (std::vector<int>{0, 7, 1, 3, 15, 18, 13, 16, 6, 9, 5, 20, 21, 14, 8, 19, 10, 12, 2, 17, 11, 4}));

  // No Init is called here, so this order also depends on the state a new Xorshift starts in.
  auto onXorshift = Range(5);
  Xorshift rand;
  ListExtensions::Shuffle(onXorshift, rand);
  EXPECT_EQ(onXorshift, (std::vector<int>{3, 4, 1, 2, 0}));
}

TEST(ListExtensionsTest, TheSameSeedGivesTheSameOrder) {
  std::vector<std::string> first{"ace", "two", "three", "four", "five", "six"};
  auto second = first;
  ListExtensions::ShuffleSeeded(first, 1234);
  ListExtensions::ShuffleSeeded(second, 1234);
  EXPECT_EQ(first, second);
  auto other = std::vector<std::string>{"ace", "two", "three", "four", "five", "six"};
  ListExtensions::ShuffleSeeded(other, 1235);
  // A seed one higher must already give another order.
  EXPECT_NE(other, first);
  // Sorting both lists removes the order, leaving only the question of whether each element is
  // still there once.
  std::sort(other.begin(), other.end());
  std::sort(first.begin(), first.end());
  EXPECT_EQ(other, first);  // a permutation, nothing lost
}

TEST(ListExtensionsTest, SeedingTheSharedGeneratorRepeatsItsShuffles) {
  const std::vector<int> start{1, 2, 3, 4, 5, 6, 7, 8};
  auto first = start;
  auto second = start;
  // Seeded again before the second shuffle, because the first one moved the shared generator on.
  ListExtensions::SeedShared(99);
  ListExtensions::Shuffle(first);
  ListExtensions::SeedShared(99);
  ListExtensions::Shuffle(second);
  EXPECT_EQ(first, second);
  auto seeded = start;
  ListExtensions::ShuffleSeeded(seeded, 99);
  EXPECT_EQ(first, seeded);  // the same generator as a seeded shuffle
}

// A list of n elements takes n - 1 draws, since the first position has nothing left to swap with:
// ten elements take nine, and lists of none or one take none.
TEST(ListExtensionsTest, EachPositionFromTheLastToTheSecondTakesOneDraw) {
  Xorshift inner;
  CountingRandom rand(inner);
  std::vector<int> empty;
  std::vector<int> one{5};
  ListExtensions::Shuffle(empty, rand);
  ListExtensions::Shuffle(one, rand);
  EXPECT_EQ(rand.draws, 0);
  EXPECT_EQ(one, std::vector<int>{5});

  auto ten = Range(10);
  ListExtensions::Shuffle(ten, rand);
  EXPECT_EQ(rand.draws, 9);

  // The shared generator's order is not fixed here, so only the set of elements is checked.
  auto shared = Range(20);
  ListExtensions::Shuffle(shared);
  std::sort(shared.begin(), shared.end());
  EXPECT_EQ(shared, Range(20));
}

TEST(DictionaryExtensionsTest, AddOrIncrement) {
  std::map<std::string, int> counts;
  // The first call adds "k" with 3 and the second raises it to 6; an absent key starts from the
  // amount given, even a negative one.
  DictionaryExtensions::AddOrIncrement(&counts, "k", 3);
  DictionaryExtensions::AddOrIncrement(&counts, "k", 3);
  DictionaryExtensions::AddOrIncrement(&counts, "j", -1);
  EXPECT_EQ(counts, (std::map<std::string, int>{{"j", -1}, {"k", 6}}));
  // A typed null pointer, so that the template can deduce the map's type; the call must do
  // nothing.
  std::map<std::string, int>* missing = nullptr;
  EXPECT_NO_THROW(DictionaryExtensions::AddOrIncrement(missing, "k", 3));
}

TEST(DictionaryExtensionsTest, MergeInLetsTheOtherWin) {
  std::unordered_map<int, std::string> target{{1, "mine"}, {2, "kept"}};
  // Another map type than the target, which MergeIn must accept as long as keys and values fit.
  const std::map<int, std::string> other{{1, "theirs"}, {3, "new"}};
  DictionaryExtensions::MergeIn(&target, &other);
  EXPECT_EQ(target, (std::unordered_map<int, std::string>{{1, "theirs"}, {2, "kept"}, {3, "new"}}));

  const std::map<int, std::string>* none = nullptr;
  DictionaryExtensions::MergeIn(&target, none);
  EXPECT_EQ(target.size(), 3u);
  std::unordered_map<int, std::string>* noTarget = nullptr;
  EXPECT_NO_THROW(DictionaryExtensions::MergeIn(noTarget, &other));
}

TEST(EnumerableExtensionsTest, SetOrAdd) {
  std::unordered_map<int, int> counts;
  EnumerableExtensions::SetOrAdd(counts, 4, 2);
  // Despite the name, an existing value is added to and not replaced: 2 + 5 gives 7.
  EnumerableExtensions::SetOrAdd(counts, 4, 5);
  EnumerableExtensions::SetOrAdd(counts, 9, 1);
  EXPECT_EQ(counts, (std::unordered_map<int, int>{{4, 7}, {9, 1}}));
}

TEST(ExtensionsTest, ForEachVisitsInOrderAndMayChangeElements) {
  std::vector<int> values{1, 2, 3};
  std::vector<int> seen;
  Extensions::ForEach(values, [&](int value) { seen.push_back(value); });
  EXPECT_EQ(seen, values);
  // Taking the element by reference lets the callback write back into the list.
  Extensions::ForEach(values, [](int& value) { value *= 10; });
  EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace Vevidu::Common
