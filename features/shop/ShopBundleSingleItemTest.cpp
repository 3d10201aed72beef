/*
 * Checks how bundle rows are ordered, filled and drawn, using rows built on a test bed's dialog
 * canvas. Rows builds them under one holder, and Shown turns them into a single string, so that a
 * whole bundle is compared at once. The table-driven tests send each case through the same steps,
 * and those that build rows per case destroy the holder and run a frame before the next one.
 * Services and log sinks are put in place before the calls that use them.
 */
#include "features/shop/ShopBundleSingleItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/shop/testing/ShopRewardTestBed.h"
#include "player/ports/IGameLeagueManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Hint = ShopBundleSingleItem::GrantHint;
constexpr std::int32_t Coins = KnownETs::PremiumCurrency;
constexpr std::int32_t Gems = ShopRewardTestBed::Gems;
constexpr std::int32_t Chest = 156210;  // a loot table named only by hints

game::Grant Make(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  return ShopRewardTestBed::MakeGrant(type, subject, amount);
}

// A league whose every action is worth 25 points once.
class FixedLeague : public IGameLeagueManager {
 public:
  // This method and the next only satisfy the interface; the rows read nothing but the points
  // below.
  Engine::Task<bool> GivePoints(std::int32_t, std::int32_t, const std::string&) override {
    return Engine::Task<bool>::FromResult(true);
  }
  Engine::Task<bool> LogLeagueAction(const std::string&, std::int32_t, const std::string& = {}) override {
    return Engine::Task<bool>::FromResult(true);
  }
  std::int32_t GetLeaguePointsForAction(const std::string& action, std::int32_t quantity, bool) const override {
    // Scales with the quantity, so the single action a row asks about gives 25; other actions give
    // -1.
    return action == "win_match" ? 25 * quantity : -1;
  }
};

class ShopBundleSingleItemTest : public ::testing::Test {
 protected:
  // `count` rows side by side on the dialog canvas, each named Row<i>.
  std::vector<ShopBundleSingleItem*> Rows(int count) {
    // One holder is the parent of all the rows, so destroying any row's parent removes the whole
    // set.
    Engine::NodeBuilder holder(Engine::Node::Create("Rows", bed.UI.Bindings.UI.DialogCanvas));
    holder.Stretch();
    std::vector<ShopBundleSingleItem*> rows;
    for (int i = 0; i < count; ++i) {
      // Rows stand 260 apart from -400: Row0 at -400, Row1 at -140, Row2 at 120.
      Engine::NodeBuilder row = holder.Child("Row" + std::to_string(i)).Position(-400.0F + 260.0F * i, 0);
      // The pointers refer to components on the holder's nodes, so they must not be used once the
      // holder is destroyed.
      rows.push_back(&BuildBundleRow(row, {}));
    }
    return rows;
  }
  static std::string Shown(const std::vector<ShopBundleSingleItem*>& rows) {
    std::string shown;
    for (const ShopBundleSingleItem* row : rows) {
      if (!shown.empty()) shown += " | ";
      // A hidden row reads "-", while a shown row with an empty quantity adds nothing between its
      // bars; the two cases stay distinct.
      shown += row->GetNode().ActiveSelf() ? row->Quantity->Text() : "-";
    }
    return shown;
  }

  // The framework makes a new fixture for each test, so every test starts with its own bed.
  ShopRewardTestBed bed;
};

TEST_F(ShopBundleSingleItemTest, HintedRowsMoveToTheirGrantsAndEveryRowShows) {
  std::vector<ShopBundleSingleItem*> rows = Rows(3);
  // The hints run coins, gems, chest and the grants gems, chest, coins, so no row is already in
  // its place.
  rows[0]->grantHint = Hint{.grantType = game::ResourceGrant, .grantSubjectId = Coins};
  rows[1]->grantHint = Hint{.grantType = game::ResourceGrant, .grantSubjectId = Gems};
  rows[2]->grantHint = Hint{.grantType = game::LootTableGrant, .grantSubjectId = Chest};
  const std::vector<game::Grant> grants = {Make(game::ResourceGrant, Gems, 40), Make(game::LootTableGrant, Chest, 1),
                                           Make(game::ResourceGrant, Coins, 1500)};
  // Has to exist before the reordering, whose summary line it is to catch.
  const Engine::TestLogSink logs;

  const auto shifted = ShopBundleSingleItem::GetShiftedBundleItemsOrderToMatchGrantHints(rows, grants);
  EXPECT_EQ(shifted, (std::vector<ShopBundleSingleItem*>{rows[1], rows[2], rows[0]}));
  EXPECT_EQ(rows[0]->GetNode().Name(), "Row0") << "the caller's array is not reordered";
  EXPECT_FALSE(logs.Matching("shifted bundle item order for 3 matches").empty());

  // Gets the original array, since the function does its own reordering. The rows are then read in
  // the shifted order, which is the order of the grants.
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(rows, grants, false, true, false, nullptr);
  EXPECT_EQ(Shown({rows[1], rows[2], rows[0]}), "40 |  | 1,500") << "a loot-table row draws nothing of its own";
}

TEST_F(ShopBundleSingleItemTest, RowsAreFilledInGrantOrderAndSkipWhatTheyCannotShow) {
  // 2,880 minutes are two whole days, hence "2 Days Ad-Free" where ad-free time is wanted.
  const game::Grant adFree = Make(game::ExtendAdFreeGrant, 0, 2880);
  // Load has no loader for this type, so the coins after it should land on the first row.
  const game::Grant counter = Make(game::CounterGrant, 0, 1);
  const game::Grant coins = Make(game::ResourceGrant, Coins, 500);
  const game::Grant gems = Make(game::ResourceGrant, Gems, 20);
  const game::Grant tickets = Make(game::ResourceGrant, ShopRewardTestBed::Tickets, 3);
  struct Case {
    const char* name;
    int rows;
    std::vector<game::Grant> grants;
    bool includeX;
    bool includeAdFree;
    // One entry per row, in row order, so a grant on the wrong row fails as clearly as a wrong
    // amount.
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"ad-free left out: the next grant takes its row", 2, {adFree, gems}, false, false, "20 | -"},
      {"ad-free wanted", 2, {adFree, gems}, false, true, "2 Days Ad-Free | 20"},
      {"a counter grant uses no row", 3, {counter, coins, gems}, true, true, "x500 | x20 | -"},
      {"more grants than rows", 2, {coins, gems, tickets}, false, true, "500 | 20"},
      {"fewer grants than rows", 4, {tickets}, false, true, "3 | - | - | -"},
      {"no grants", 2, {}, false, true, "- | -"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<ShopBundleSingleItem*> rows = Rows(test.rows);
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(rows, test.grants, test.includeX, test.includeAdFree, false,
                                                            nullptr);
    EXPECT_EQ(Shown(rows), test.shown);
    // The first row's parent is the holder, so this clears all the rows of the case and they do
    // not pile up on the shared canvas.
    if (!rows.empty()) Engine::Object::Destroy(rows[0]->GetNode().Parent());
    bed.UI.Harness.Frame();
  }
}

TEST_F(ShopBundleSingleItemTest, EachGrantTypeDrawsItsTextAndLook) {
  FixedLeague league;
  // The locator is given the address of a local object, so the pointer is taken back at the end of
  // the test.
  ServiceLocator::SetLeagues(&league);
  // The amount is 0 because the range is drawn from the minimum and maximum alone.
  game::Grant random = Make(game::RandomResourceGrant, Gems, 0);
  random.set_min_amount(1000);
  random.set_max_amount(2500);
  game::Grant expiring = Make(game::ExpiringResourceGrant, Coins, 1200);
  // Two hours, which the expiring look writes as "2h".
  expiring.set_expiring_seconds(7200);
  game::Grant discount = Make(game::DiscountedResourceGrant, Gems, 30);
  // Discounts count in the row's own unit, 60 seconds by default: 5400 / 60 gives "90 min left".
  discount.set_expiring_seconds(5400);
  game::Grant league1 = Make(game::LeagueScoreGrant, 0, 1);
  // The action name is what the points are looked up by; 25 for one action reads "x25".
  league1.set_grant_subject("win_match");
  struct Case {
    const char* name;
    game::Grant grant;
    bool includeX;
    std::string quantity;
    std::string state;
    std::string expiry;  // empty: the expiry area is hidden
  };
  // The ad-free cases sit on both sides of the day limit: 1,440 minutes give one day, while 1,439
  // give no whole day and fall back to 1,439 / 60 = 23 hours.
  const std::vector<Case> cases = {
      {"resource", Make(game::ResourceGrant, Coins, 12500), false, "12,500", "normal", ""},
      {"resource with x", Make(game::ResourceGrant, Coins, 12500), true, "x12,500", "normal", ""},
      {"random range, never an x", random, true, "1000-2500", "normal", ""},
      {"ad-free 2,880 minutes", Make(game::ExtendAdFreeGrant, 0, 2880), true, "2 Days Ad-Free", "normal", ""},
      {"ad-free 1,440 minutes", Make(game::ExtendAdFreeGrant, 0, 1440), false, "1 Day Ad-Free", "normal", ""},
      {"ad-free 1,439 minutes", Make(game::ExtendAdFreeGrant, 0, 1439), false, "23 Hours Ad-Free", "normal", ""},
      {"ad-free 60 minutes", Make(game::ExtendAdFreeGrant, 0, 60), false, "1 Hour Ad-Free", "normal", ""},
      {"expiring", expiring, true, "x1,200", "expiring_resource", "2h"},
      {"discount, in minutes", discount, true, "30% Off", "expiring_discount", "90 min left"},
      {"league points", league1, true, "x25", "normal", ""},
      {"tile style", Make(game::TileStyleGrant, ShopRewardTestBed::TileStyle, 1), false, "", "tile_style", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case gets a new row, so nothing drawn by an earlier grant type can make a later case
    // pass.
    ShopBundleSingleItem& row = *Rows(1)[0];
    ASSERT_TRUE(row.Load(test.grant, test.includeX, true, false, ""));
    EXPECT_EQ(row.Quantity->Text(), test.quantity);
    EXPECT_EQ(row.stateSwitch->State(), test.state);
    // Checked for every case, so a type that wrongly opens the expiry area fails too.
    EXPECT_EQ(row.ExpireTimeContainer->ActiveSelf(), !test.expiry.empty());
    if (!test.expiry.empty()) {
      EXPECT_EQ(row.ExpireTimeText->Text(), test.expiry);
    }
    // The tile picture must be visible for a tile style and hidden for all the other types.
    EXPECT_EQ(row.TileImage->GetNode().ActiveSelf(), test.state == "tile_style");
    Engine::Object::Destroy(row.GetNode().Parent());
    bed.UI.Harness.Frame();
  }
  ServiceLocator::SetLeagues(nullptr);
}

TEST_F(ShopBundleSingleItemTest, ADiscountRowWithoutADivisorWordsItsTimeInMinutes) {
  ShopBundleSingleItem& row = *Rows(1)[0];
  game::Grant discount = Make(game::DiscountedResourceGrant, Gems, 50);
  discount.set_expiring_seconds(600);
  // With 0 the row divides by 60, so 600 seconds read as 10.
  row.ExpireTimeDivisor = 0;
  ASSERT_TRUE(row.Load(discount, false, true, false, ""));
  EXPECT_EQ(row.ExpireTimeText->Text(), "10 min left");
  // The same row is loaded again with an hourly divisor: 7200 / 3600 = 2. The localization key is
  // unchanged, so the words still say minutes.
  row.ExpireTimeDivisor = 3600;
  discount.set_expiring_seconds(7200);
  ASSERT_TRUE(row.Load(discount, false, true, false, ""));
  EXPECT_EQ(row.ExpireTimeText->Text(), "2 min left") << "the asset's own divisor, in the asset's own words";
}

TEST_F(ShopBundleSingleItemTest, ANoticeShowsOnlyOnTheRowOfItsGrant) {
  const std::vector<ShopBundleSingleItem*> rows = Rows(2);
  const std::vector<game::Grant> grants = {Make(game::ResourceGrant, Coins, 100), Make(game::ResourceGrant, Gems, 5)};
  // The key is a separate grant with equal contents, so the notice can only be found by value, not
  // by address.
  const ShopBundleSingleItem::SpecialNoticeGrantMap notices = {{Make(game::ResourceGrant, Gems, 5), "Best value"}};
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(rows, grants, false, true, false, &notices);
  // The first row gets an empty notice, which must hide the container and not just leave its text
  // blank.
  EXPECT_FALSE(rows[0]->SpecialNoticeContainer->ActiveSelf());
  EXPECT_TRUE(rows[1]->SpecialNoticeContainer->ActiveSelf());
  EXPECT_EQ(rows[1]->SpecialNoticeText->Text(), "Best value");
}

TEST_F(ShopBundleSingleItemTest, AHintMatchesByTypeSubjectAndText) {
  game::Grant leaguePoints = Make(game::LeagueScoreGrant, 0, 1);
  leaguePoints.set_grant_subject("win_match");
  const game::Grant gems = Make(game::ResourceGrant, Gems, 5);
  struct Case {
    const char* name;
    Hint hint;
    // A pointer, so that one case can pass no grant at all; the grants it refers to are declared
    // above and outlive the loop.
    const game::Grant* grant;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"no grant", Hint{.grantType = game::ResourceGrant}, nullptr, false},
      {"nothing set matches nothing", Hint{}, &gems, false},
      {"type alone", Hint{.grantType = game::ResourceGrant}, &gems, true},
      {"type differs", Hint{.grantType = game::LootTableGrant}, &gems, false},
      {"subject differs", Hint{.grantType = game::ResourceGrant, .grantSubjectId = Coins}, &gems, false},
      {"subject by template", Hint{.grantSubjectEtid = Gems}, &gems, true},
      {"text", Hint{.grantSubject = "win_match"}, &leaguePoints, true},
      {"text differs", Hint{.grantType = game::LeagueScoreGrant, .grantSubject = "lose"}, &leaguePoints, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Matches can write the looked-up id into the hint, and the cases are const, so each one is
    // run on a copy.
    Hint hint = test.hint;
    EXPECT_EQ(hint.Matches(test.grant), test.matches);
  }

  const Engine::TestLogSink logs;
  // The failed lookup leaves the subject unset, so the grant type alone decides and still matches.
  // Without the type, the hint would have nothing set and match nothing.
  Hint unknown{.grantType = game::ResourceGrant, .grantSubjectEtid = 156299};
  EXPECT_TRUE(unknown.Matches(&gems)) << "an unknown template is ignored";
  EXPECT_FALSE(logs.Matching("Failed to look up entity template: 156299 for GrantHint, ignoring").empty());
}

}  // namespace
}  // namespace Vevidu::Game
