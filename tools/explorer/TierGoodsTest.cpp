/*
 * Checks tiers against credits in a table of cases, then checks that the text tells similar tiers
 * apart. Each case builds its goods through TierGoods::Of and compares PaidBy with the expected
 * answer, so the sorting of grants and the bounds of draws are tested together through the public
 * interface.
 */
#include "tools/explorer/TierGoods.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tools/explorer/testing/TierGrants.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Testing::GemChest;
using Testing::kCoins;
using Testing::kGems;
using Testing::kHints;
using Testing::Resources;

// Leaves grant_amount at 0, so these cases also rely on Add letting a random amount through
// without one.
game::Grant RandomHints(std::int32_t least, std::int32_t most) {
  game::Grant grant;
  grant.set_grant_type(game::RandomResourceGrant);
  grant.set_grant_subject_id(kHints);
  grant.set_min_amount(least);
  grant.set_max_amount(most);
  return grant;
}

game::Grant Counter() {
  game::Grant grant;
  grant.set_grant_type(game::CounterGrant);
  grant.set_grant_subject("wins");
  grant.set_grant_amount(1);
  return grant;
}

// In the credit's braces the first group is what was raised and the second, where given, the
// resources at their cap.
struct Case {
  const char* name;
  std::vector<game::Grant> tier;
  TierGoods::Credit credit;
  bool paid;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

class TierGoodsTest : public testing::TestWithParam<Case> {};

TEST_P(TierGoodsTest, HoldsEveryGrantOfTheTierAgainstTheCredit) {
  const Case& each = GetParam();
  const TierGoods goods = TierGoods::Of(each.tier);
  EXPECT_FALSE(goods.Empty()) << "a tier of grants names goods";
  EXPECT_EQ(goods.PaidBy(each.credit), each.paid) << goods.Text() << " against " << TierGoods::Text(each.credit);
}

// GemChest draws 5 to 10 gems, as the text test below spells out. So 20 is past one chest's most,
// while 15 fits two chests at 10 to 20. A rise of 0 is under the least and passes only where the
// gems are listed at their cap.
INSTANTIATE_TEST_SUITE_P(
    Tiers, TierGoodsTest,
    testing::Values(
        Case{"CoinsAndAChestPaidWithADraw", {Resources(kCoins, 100), GemChest()}, {{{kCoins, 100}, {kGems, 5}}}, true},
        // The tier beside it without its chest: the coins alone are the other tier's goods.
        Case{"CoinsAndAChestPaidTheCoinsAlone", {Resources(kCoins, 100), GemChest()}, {{{kCoins, 100}}}, false},
        Case{"CoinsAloneNotPaidByCoinsAndADraw", {Resources(kCoins, 100)}, {{{kCoins, 100}, {kGems, 5}}}, false},
        Case{"AChestPaidPastItsMost", {Resources(kCoins, 100), GemChest()}, {{{kCoins, 100}, {kGems, 20}}}, false},
        Case{"AChestPaidInAResourceItNeverNames", {GemChest()}, {{{kHints, 5}}}, false},
        Case{"AllChestsPaidByTheirDraw", {GemChest(), GemChest()}, {{{kGems, 15}}}, true},
        Case{"AllChestsPaidNothing", {GemChest()}, {}, false},
        // A draw into a full balance raises it by nothing.
        Case{"AChestIntoAFullBalance", {GemChest()}, {{{kGems, 0}}, {kGems}}, true},
        Case{"ARandomAmountWithinItsRange", {RandomHints(3, 6)}, {{{kHints, 4}}}, true},
        Case{"ARandomAmountPastItsRange", {RandomHints(3, 6)}, {{{kHints, 7}}}, false},
        // A counter shows in no wallet: the tier is named by it, and its credit holds nothing else.
        Case{"ACounterWithNothingInTheWallet", {Counter()}, {}, true},
        Case{"ACounterWithCoinsRaised", {Counter()}, {{{kCoins, 10}}}, false}));

// The exact strings also fix the order of the parts: named amounts first, then a chest or a
// counter.
TEST(TierGoodsTest, TiersThatDifferOnlyByAChestOrACounterReadApart) {
  const TierGoods coins = TierGoods::Of(std::vector{Resources(kCoins, 100)});
  const TierGoods withAChest = TierGoods::Of(std::vector{Resources(kCoins, 100), GemChest()});
  const TierGoods withACounter = TierGoods::Of(std::vector{Resources(kCoins, 100), Counter()});
  EXPECT_EQ(coins.Text(), "100 of resource 101");
  EXPECT_EQ(withAChest.Text(), "100 of resource 101 and a chest of its own loot (5 to 10 of resource 102)");
  EXPECT_EQ(withACounter.Text(), "100 of resource 101 and CounterGrant wins x1");
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
