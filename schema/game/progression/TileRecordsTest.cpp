/*
 * Exercises the free functions for tile sets and tile styles: unlocking, tab order, prices, bot
 * styles, display and purchase plans. The fixture builds set and style templates in a fake
 * provider and hands back references, so a test can adjust a record between two calls and see the
 * answer change. Requirements are named strings that pass until a test fails them, and ownership
 * is a plain map from style id to level. Because failed names and edited records carry over to the
 * following lines, the statements inside a test depend on their order.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "schema/game/progression/TileSetComponent.h"
#include "schema/game/progression/TileStyleComponent.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

constexpr int Fruits = 111972;
constexpr int Sweets = 111976;
// The tests write Fruits and Sweets into the sets themselves, but this id is expected back in a
// charge, so it has to equal the id the purchase planner uses for upgrade costs.
constexpr int Upgrade = 111977;

class TileRecordsTest : public ::testing::Test {
 protected:
  // Adds one upgrade level per entry of `setCosts`, each also costing 5 of the upgrade currency,
  // so {10, 20} makes a style with a top level of 3. `setEtid` is only the link from style to set;
  // the link from set to style is the list given to AddSet, and a test that needs both must supply
  // both. Tests hold the returned reference across later Add calls, so the provider must keep
  // earlier templates in place.
  TileStyleComponent& AddStyle(int etid, int setEtid, int unlockCost, std::vector<int> setCosts = {}) {
    TileStyleComponent& style = *templates.Add(etid).mutable_tile_style();
    style.set_tile_set_etid(setEtid);
    style.set_unlock_cost(unlockCost);
    for (int cost : setCosts) {
      TileStyleUpgradeLevel& level = *style.add_upgrade_levels();
      level.set_tile_upgrade_currency_cost(5);
      level.set_tile_set_currency_cost(cost);
    }
    return style;
  }
  // The style ids are stored in the given order and need no template behind them, which lets a
  // test list the plain face or an unknown id.
  TileSetComponent& AddSet(int etid, int currency, std::vector<int> styles) {
    TileSetComponent& set = *templates.Add(etid).mutable_tile_set();
    set.set_tile_set_currency_etid(currency);
    for (int style : styles) set.add_tile_style_etids(style);
    return set;
  }
  // The function reads `levels` when it is called, not when it is made, and must not outlive the
  // fixture. An id missing from the map reads as 0, not owned.
  TileStyleLevel Levels() {
    return [this](int etid) { return levels.count(etid) != 0 ? levels.at(etid) : 0; };
  }

  FakeEntityTemplateProvider templates;
  // Failures add up within a test; googletest builds a new fixture for each test, so none leak
  // into the next.
  FakeRequirementManager check;
  // 1 means owned without upgrades, 2 means the first upgrade is bought, and so on.
  std::map<int, int> levels;
};

TEST_F(TileRecordsTest, SetUnlockVisibilityAndTheMetaVariant) {
  TileSetComponent& set = AddSet(500, Fruits, {});
  EXPECT_TRUE(IsTileSetUnlocked(set, 0, check));  // empty lists: unlocked and visible for everyone
  EXPECT_EQ(GetTileSetVisibilityState(set, 0, check), "unlocked");
  *set.mutable_requirement_set()->mutable_unlock() = FakeRequirementManager::With({"level10"});
  *set.mutable_requirement_set()->mutable_visible() = FakeRequirementManager::With({"level5"});
  *set.mutable_requirement_set_meta_v2()->mutable_unlock() = FakeRequirementManager::With({"ftue_v2"});
  check.Fail("level10");
  EXPECT_FALSE(IsTileSetUnlocked(set, 0, check));
  EXPECT_EQ(GetTileSetVisibilityState(set, 0, check), "unlocked");  // visible though locked
  check.Fail("level5");
  EXPECT_EQ(GetTileSetVisibilityState(set, 0, check), "locked");
  // "level10" has already failed, so this passes only if variant 1 reads the other requirement set
  // and ignores the plain one.
  EXPECT_TRUE(IsTileSetUnlocked(set, 1, check));
  check.Fail("ftue_v2");
  // Variant 2 must pick the same set as variant 1: the switch is "from 1 on", not "equal to 1".
  EXPECT_FALSE(IsTileSetUnlocked(set, 2, check));
}

TEST_F(TileRecordsTest, LadderPositionTabOrderAndHighlightKey) {
  TileSetComponent& set = AddSet(500, Fruits, {});
  EXPECT_FALSE(GetCollectionLadderPosition(set, 0));
  // A counter on another subject comes first, so the search has to match the subject and not just
  // take the first counter.
  Requirement& other = *set.mutable_requirement_set()->add_unlock();
  other.set_requirement_type(CounterRequirement);
  other.set_check_subject("matches_won");
  Requirement& ladder = *set.mutable_requirement_set()->add_unlock();
  ladder.set_requirement_type(CounterRequirement);
  ladder.set_check_subject("collection_set_unlocked");
  ladder.set_check_amount(3);
  *set.mutable_requirement_set()->add_unlock() = ladder;
  set.mutable_requirement_set()->mutable_unlock(2)->set_check_amount(7);  // only the first counts
  EXPECT_EQ(GetCollectionLadderPosition(set, 0), 3);
  EXPECT_FALSE(GetCollectionLadderPosition(set, 1));  // the variant reads its own set

  set.set_sort_priority(4);
  EXPECT_EQ(GetTileSetHighlightKey(set), "TileSection_4");
  TileSetComponent early;
  early.set_sort_priority(1);
  // Being unlocked outweighs the priority: 4 goes ahead of 1 here, while with both unlocked 1
  // leads.
  EXPECT_TRUE(ComesBeforeInTilesTab(set, true, early, false));
  EXPECT_TRUE(ComesBeforeInTilesTab(early, true, set, true));
  EXPECT_FALSE(ComesBeforeInTilesTab(set, true, early, true));
}

TEST_F(TileRecordsTest, PricesAndTotalsPerCurrency) {
  AddStyle(1, 500, 30, {10, 20});
  AddStyle(2, 500, 12, {7});
  AddStyle(3, 501, 40, {});
  AddStyle(4, 501, 25, {});
  AddStyle(5, 502, 5, {100});
  // The plain face and 99 must both be skipped, leaving styles 1 and 2 with a cheapest cost of 12.
  const TileSetComponent& fruitsA = AddSet(500, Fruits, {PlainTileFaceEtid, 1, 2, 99});  // 99 has no style
  const TileSetComponent& fruitsB = AddSet(501, Fruits, {3, 4});
  TileSetComponent& premium = AddSet(502, Sweets, {5});
  premium.set_is_premium_set(true);
  const std::vector<const TileSetComponent*> sets = {&fruitsA, &fruitsB, &premium};

  struct Case {
    std::map<int, int> owned;
    std::map<int, int> prices;
  };
  // With nothing owned, the first set writes 12 and the second overwrites it with 25. Owning style
  // 4 leaves style 3 as the only candidate there, hence 40.
  const std::vector<Case> cases = {
      {{}, {{Fruits, 25}}},                    // the later set decides; premium sets take no part
      {{{4, 1}}, {{Fruits, 40}}},              // the cheapest unowned style
      {{{3, 1}, {4, 1}}, {{Fruits, 12}}},      // a later set owned whole keeps the earlier price
      {{{1, 1}, {2, 3}, {3, 1}, {4, 1}}, {}},  // nothing left to buy: no price
      {{{1, 1}, {2, 1}}, {{Fruits, 25}}},      // an earlier set owned whole changes nothing
  };
  for (const Case& c : cases) {
    levels = c.owned;
    EXPECT_EQ(GetTileCurrencyPrices(sets, templates, Levels()), c.prices) << "owned " << c.owned.size();
  }

  // Level 2 means entry 0 (10) is paid and entry 1 (20) is still owed. The premium set's 5 and 100
  // must not add a Sweets entry.
  levels = {{1, 2}};  // style 1 bought its first upgrade
  const auto totals = GetTileCurrencyTotals(sets, templates, Levels());
  // style 1: its second upgrade (20); style 2: 12 + 7; styles 3 and 4: 40 + 25.
  EXPECT_EQ(totals, (std::map<int, std::int64_t>{{Fruits, 20 + 19 + 65}}));
}

TEST_F(TileRecordsTest, PricedCurrenciesKeepTheOrderTheyWereFirstPricedIn) {
  AddStyle(1, 500, 30);
  AddStyle(2, 501, 20);
  AddStyle(3, 502, 10);
  const TileSetComponent& ownedFruits = AddSet(500, Fruits, {1});
  const TileSetComponent& sweets = AddSet(501, Sweets, {2});
  const TileSetComponent& fruits = AddSet(502, Fruits, {3});
  levels[1] = 1;
  std::vector<std::int32_t> order;
  // The returned map sorts by id, which puts Fruits first, so only the separate vector can show
  // that Sweets was priced earlier.
  const auto prices = GetTileCurrencyPrices({&ownedFruits, &sweets, &fruits}, templates, Levels(), &order);
  EXPECT_EQ(prices, (std::map<int, int>{{Fruits, 10}, {Sweets, 20}}));
  // Fruits' first set is owned whole, so Sweets was priced first.
  EXPECT_EQ(order, (std::vector<std::int32_t>{Sweets, Fruits}));
}

TEST_F(TileRecordsTest, BotPoolTakesTheNonExclusiveStylesOfUsableSets) {
  AddStyle(1, 500, 0);
  AddStyle(2, 500, 0).set_is_exclusive_tile(true);
  AddStyle(3, 501, 0);
  AddStyle(4, 502, 0);
  TileSetComponent& open = AddSet(500, Fruits, {PlainTileFaceEtid, 1, 2});
  TileSetComponent& gated = AddSet(501, Fruits, {3});
  *gated.mutable_bot_use_reqs() = FakeRequirementManager::With({"bots_fancy"});
  TileSetComponent& premium = AddSet(502, Sweets, {4});
  premium.set_is_premium_set(true);
  *open.mutable_requirement_set_meta_v2()->mutable_visible() = FakeRequirementManager::With({"v2_only"});
  check.Fail("v2_only");  // the bot draw reads the plain visible list whatever the experiment
  const std::vector<const TileSetComponent*> sets = {&open, &gated, &premium};
  // Style 2 drops out as exclusive, style 4 because its set is premium, and the plain face because
  // it has no style record. Style 3 stays until "bots_fancy" fails.
  EXPECT_EQ(GetBotTileStylePool(sets, templates, check), (std::vector<int>{1, 3}));
  check.Fail("bots_fancy");
  EXPECT_EQ(GetBotTileStylePool(sets, templates, check), (std::vector<int>{1}));
}

TEST_F(TileRecordsTest, StyleDisplayAndParts) {
  TileStyleComponent& style = AddStyle(1, 500, 10, {10, 20});
  TileSetComponent& set = AddSet(500, Fruits, {1});
  EXPECT_EQ(GetTileUnlockCurrency(style, set), Fruits);
  style.set_override_tile_currency(Sweets);
  EXPECT_EQ(GetTileUnlockCurrency(style, set), Sweets);
  // An override of -1 counts as no override, so the set's currency applies again.
  style.set_override_tile_currency(-1);
  EXPECT_EQ(GetTileUnlockCurrency(style, set), Fruits);

  // Level 1 is the bare style, so two upgrade entries give a top level of 3.
  EXPECT_EQ(GetMaxTileLevel(style), 3);
  // The argument is the current level and the result is the next upgrade, entry level - 1: level 2
  // finds the entry costing 20, while levels 0 and 3 have none.
  EXPECT_EQ(GetTileUpgradeLevel(style, 0), nullptr);
  EXPECT_EQ(GetTileUpgradeLevel(style, 2)->tile_set_currency_cost(), 20);
  EXPECT_EQ(GetTileUpgradeLevel(style, 3), nullptr);
  EXPECT_EQ(GetVisibleUpgradePartCount(1), 0);
  EXPECT_EQ(GetVisibleUpgradePartCount(3), 2);

  *style.mutable_visible_requirements() = FakeRequirementManager::With({"spring"});
  EXPECT_TRUE(IsTileStyleShownInSection(style, false, check));
  style.set_is_exclusive_tile(true);
  // An exclusive style shows only with the flag set, and the flag does not override a failed
  // visible requirement, as the last check of this group proves.
  EXPECT_FALSE(IsTileStyleShownInSection(style, false, check));
  EXPECT_TRUE(IsTileStyleShownInSection(style, true, check));
  check.Fail("spring");
  EXPECT_FALSE(IsTileStyleShownInSection(style, true, check));

  EXPECT_TRUE(ShowsAsCardFace(style, set, true));
  EXPECT_FALSE(ShowsAsCardFace(style, set, false));
  set.set_is_premium_set(true);
  EXPECT_TRUE(ShowsAsCardFace(style, set, true));
  // The set is still premium here, so a premium set alone does not make its style a card face.
  style.set_is_exclusive_tile(false);
  EXPECT_FALSE(ShowsAsCardFace(style, set, true));

  EXPECT_FALSE(TakesRandomTileParts(style));
  EXPECT_TRUE(CompletesFromParts(style, 1));  // a part granted by id completes it at once
  style.set_num_tile_parts(4);
  EXPECT_FALSE(CompletesFromParts(style, 3));
  EXPECT_TRUE(CompletesFromParts(style, 4));
}

TEST_F(TileRecordsTest, BuyOrUpgradeChargesAndRefuses) {
  // Only the second upgrade, from level 2 to 3, gets this condition; the first always charges its
  // set cost.
  TileStyleComponent& style = AddStyle(1, 500, 30, {10, 20});
  *style.mutable_upgrade_levels(1)->mutable_tile_set_currency_requirement() =
      FakeRequirementManager::With({"set_cost_applies"});
  AddSet(500, Fruits, {1});
  CollectionLevelTuningComponent tuning;
  // The gain is looked up by the level before the purchase: 3 for the unlock, 1 for the first
  // upgrade, 2 for the second.
  for (int gain : {3, 1, 2}) tuning.add_collection_level_increases(gain);
  std::map<int, std::int64_t> wallet = {{Fruits, 30}, {Upgrade, 5}};
  // Captures the wallet by reference, so assigning a new wallet changes what later plans can
  // afford; an absent currency reads as 0.
  const ResourceBalance balance = [&](int etid) { return wallet[etid]; };

  // std::get throws if the plan came back as an error string, which fails the test at this point.
  auto plan = std::get<TilePurchasePlan>(PlanBuyOrUpgradeTile(style, 0, templates, balance, check, tuning));
  EXPECT_EQ(plan.newLevel, 1);
  EXPECT_EQ(plan.collectionLevelGain, 3);
  ASSERT_EQ(plan.charges.size(), 1u);
  EXPECT_EQ(plan.charges[0].resourceEtid, Fruits);
  EXPECT_EQ(plan.charges[0].amount, 30);

  plan = std::get<TilePurchasePlan>(PlanBuyOrUpgradeTile(style, 1, templates, balance, check, tuning));
  EXPECT_EQ(plan.newLevel, 2);
  EXPECT_EQ(plan.collectionLevelGain, 1);
  ASSERT_EQ(plan.charges.size(), 2u);  // the set currency, then the upgrade currency
  EXPECT_EQ(plan.charges[0].amount, 10);
  EXPECT_EQ(plan.charges[1].resourceEtid, Upgrade);

  // Both currencies are short, so the level 1 case also fixes the order of the checks: the set
  // currency is reported first.
  wallet = {{Fruits, 0}, {Upgrade, 0}};
  struct Case {
    int level;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {0, "cant afford tile unlock"}, {1, "cant afford tile upgrade set"}, {3, "max upgrade level"}}) {
    EXPECT_EQ(std::get<std::string>(PlanBuyOrUpgradeTile(style, c.level, templates, balance, check, tuning)), c.error);
  }
  wallet[Fruits] = 100;
  EXPECT_EQ(std::get<std::string>(PlanBuyOrUpgradeTile(style, 1, templates, balance, check, tuning)),
            "cant afford tile upgrade");

  check.Fail("set_cost_applies");  // a waived set cost: only the upgrade currency
  // Holds no Fruits at all, so the plan succeeds only if the cost of 20 is really dropped.
  wallet = {{Upgrade, 5}};
  plan = std::get<TilePurchasePlan>(PlanBuyOrUpgradeTile(style, 2, templates, balance, check, tuning));
  ASSERT_EQ(plan.charges.size(), 1u);
  EXPECT_EQ(plan.charges[0].resourceEtid, Upgrade);
  EXPECT_EQ(plan.collectionLevelGain, 2);
  EXPECT_FALSE(OffersTileUpgrade(style, 3, tuning));
  EXPECT_TRUE(OffersTileUpgrade(style, 2, tuning));

  // No template has id 777. This comes last because it breaks the style's link to its set for any
  // later plan.
  style.set_tile_set_etid(777);
  EXPECT_EQ(std::get<std::string>(PlanBuyOrUpgradeTile(style, 0, templates, balance, check, tuning)),
            "bad tile set id");
}

}  // namespace
}  // namespace game
