#include "common/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/Xorshift.h"

namespace {

// Counts the draws and answers a fixed script.
class ScriptedRandom : public Vevidu::Common::IRandom {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  void Init(std::uint32_t) override {}
  std::uint32_t Generate() override { return values_.at(draws_++); }
  int Draws() const { return draws_; }

 private:
  std::vector<std::uint32_t> values_;
  int draws_ = 0;
};

TEST(ListExtensionsTest, ShortListsTakeNoDraw) {
  ScriptedRandom random({});
  std::vector<int> empty;
  std::vector<int> one = {7};
  Vevidu::Common::ListExtensions::Shuffle(empty, random);
  Vevidu::Common::ListExtensions::Shuffle(one, random);
  EXPECT_EQ(random.Draws(), 0);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtensionsTest, EachPositionFromTheBackSwapsWithADrawnOne) {
  // Next(n) scales a draw by n: 0 picks index 0, 0xFFFFFFFF the last index.
  ScriptedRandom random({0, 0xFFFFFFFFu, 0});
  std::vector<int> list = {1, 2, 3, 4};
  Vevidu::Common::ListExtensions::Shuffle(list, random);
  // n=4: k=0 swaps 0 and 3 -> 4 2 3 1; n=3: k=2 stays; n=2: k=0 swaps 0 and 1 -> 2 4 3 1.
  EXPECT_EQ(list, (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(random.Draws(), 3);
}

TEST(ListExtensionsTest, TheSameGeneratorStateGivesTheSameOrder) {
  std::vector<int> a(30);
  for (int i = 0; i < 30; ++i) a[static_cast<std::size_t>(i)] = i;
  std::vector<int> b = a;
  Vevidu::Common::Xorshift first(99);
  Vevidu::Common::Xorshift second(99);
  Vevidu::Common::ListExtensions::Shuffle(a, first);
  Vevidu::Common::ListExtensions::Shuffle(b, second);
  EXPECT_EQ(a, b);

  Vevidu::Common::ListExtensions::Shuffle(a);  // the shared generator keeps every element
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}

}  // namespace
