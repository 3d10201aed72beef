/*
 * Tests the price of a shop item and the choice of its layout path, after compile-time checks on
 * the record types. The fixture starts each test with an empty item and a world whose pack knows a
 * single resource, Stars; each test fills in the item and, where needed, an offer or a failing
 * requirement. The world's player and requirement manager record what they were asked, so the
 * tests also prove which steps were skipped.
 */
#include "content/ShopItem.h"

#include <gtest/gtest.h>

#include "content/requirements/IHasRequirements.h"
#include "content/testing/RecordsTestBed.h"
#include "game/events/content_ux_scripts.pb.h"
#include "game/progression/content_daily_bonus.pb.h"
#include "game/shop/content_offers.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using game::FakeRequirementManager;
using Vevidu::Game::KnownETs;
using Vevidu::Game::RecordsTestBed;
using Vevidu::Game::ResourceConversionOffer;
using Vevidu::Game::TestContentPack;

// Every record whose requirement set the requirement manager's set checks take.
static_assert(Vevidu::Game::IHasRequirements<ShopComponent>);
static_assert(Vevidu::Game::IHasRequirements<ShopShelf>);
static_assert(Vevidu::Game::IHasRequirements<ShopDataSource>);
static_assert(Vevidu::Game::IHasRequirements<ShopItem>);
static_assert(Vevidu::Game::IHasRequirements<LimitedTimeOfferComponent>);
static_assert(Vevidu::Game::IHasRequirements<DailyBonusSystemComponent>);
static_assert(Vevidu::Game::IHasRequirements<UxScriptComponent>);
static_assert(Vevidu::Game::IHasRequirements<UXScriptState>);
static_assert(Vevidu::Game::IHasRequirements<UXScriptAction>);

constexpr int Stars = 7001;

// Holds Stars alone, so any other id, such as 404 below, is a missing resource.
TestContentPack Pack() {
  TestContentPack pack;
  pack.Add(Stars, "e_stars").mutable_components()->mutable_resource();
  return pack;
}

Grant MakeGrant(GrantType type, int subject, int amount) {
  Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

class ShopItemTest : public ::testing::Test {
 protected:
  // Compares whole messages, not parts of them; each match adds 1, as true counts as one.
  std::size_t ErrorsMatching(const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : world.Log().LinesAt(Engine::LogLevel::Error)) count += line.message == text;
    return count;
  }

  RecordsTestBed world{Pack()};
  ShopItem item;
};

TEST_F(ShopItemTest, ACostListIsThePriceAndTheContentsAreNotLookedAt) {
  // A reference to the item's own list, so that the addresses of its entries can be compared with
  // those in the price.
  auto& cost = *item.mutable_requirements()->mutable_cost();
  cost.Add()->set_check_subject("first");
  cost.Add()->set_check_subject("second");
  *item.add_contents() = MakeGrant(ResourceGrant, Stars, 50);

  const auto price = GetCost(item, world.Player());
  ASSERT_TRUE(price);
  ASSERT_EQ(price->size(), 2u);
  EXPECT_EQ(price->Entries()[0], &cost[0]);  // the content's own records, in order
  EXPECT_EQ(price->Entries()[1], &cost[1]);
  // A resource grant was on hand, so an empty list here shows that the cost list ended the pricing
  // before any offer was asked for.
  EXPECT_TRUE(world.Player().OfferRequests.empty());
}

TEST_F(ShopItemTest, WithoutACostListTheFirstResourceGrantIsPricedInThePremiumCurrency) {
  ResourceConversionOffer offer;
  offer.CurrencyToPayEtid = KnownETs::PremiumCurrency;
  offer.CurrencyToPayAmount = 120;
  // Set for an amount of 50 only, so pricing the later grant of 500 by mistake would not get this
  // offer.
  world.Player().SetResourceOffer(Stars, 50, offer);
  item.mutable_requirements()->mutable_visible()->Add();  // a set without cost prices by the contents
  *item.add_contents() = MakeGrant(CounterGrant, 99, 1);
  *item.add_contents() = MakeGrant(ResourceGrant, Stars, 50);
  *item.add_contents() = MakeGrant(ResourceGrant, Stars, 500);  // only the first resource grant counts

  const auto price = GetCost(item, world.Player());
  ASSERT_TRUE(price);
  ASSERT_EQ(price->size(), 1u);
  // Refers to a requirement that the price owns, so it is valid while price lives.
  const Requirement& requirement = (*price)[0];
  EXPECT_EQ(requirement.requirement_type(), ResourceRequirement);
  EXPECT_EQ(requirement.check_type(), GreaterThanOrEqualTo);
  EXPECT_EQ(requirement.check_subject_id(), KnownETs::PremiumCurrency);
  EXPECT_EQ(requirement.check_amount(), 120);
  // The currency is named by id alone; the text subject stays unset.
  EXPECT_EQ(requirement.check_subject(), "");

  // One request in all: neither the counter grant before the priced one nor the resource grant
  // after it led to a question.
  ASSERT_EQ(world.Player().OfferRequests.size(), 1u);
  const auto& request = world.Player().OfferRequests[0];
  EXPECT_EQ(request.resourceDesired, Stars);
  EXPECT_EQ(request.amountDesired, 50);
  EXPECT_EQ(request.time, RecordsTestBed::Now());
  EXPECT_EQ(request.currencyToUse, KnownETs::PremiumCurrency);
}

TEST_F(ShopItemTest, AnItemThatCannotBePricedHasNoPriceAndLogsWhy) {
  const struct {
    const char* name;
    std::vector<Grant> contents;
    std::string error;
  } cases[] = {
      {"no contents", {}, "Failed to find a resource for pricing purposes"},
      {"no resource grant", {MakeGrant(CounterGrant, Stars, 5)}, "Failed to find a resource for pricing purposes"},
      {"missing resource", {MakeGrant(ResourceGrant, 404, 5)}, "Failed to find a resource for pricing purposes"},
      // No offer, for example because the purchase would lift the balance above its maximum.
      {"no offer", {MakeGrant(ResourceGrant, Stars, 5)}, "Failed to find an offer for pricing purposes 7001"},
  };
  for (const auto& c : cases) {
    world.Log().Clear();
    // Item and log are shared by all cases. Left in place, the grant of the missing resource would
    // still be the first one in the last case and hide the missing offer.
    item.clear_contents();
    for (const Grant& grant : c.contents) *item.add_contents() = grant;
    EXPECT_FALSE(GetCost(item, world.Player())) << c.name;
    EXPECT_EQ(ErrorsMatching(c.error), 1u) << c.name;
  }
}

// An empty subject list makes an override without requirements, which passes at once.
ShopItemLayout::PathOverride& AddOverride(ShopItem& item, const std::string& path,
                                          std::initializer_list<std::string> subjects) {
  ShopItemLayout::PathOverride& override = *item.mutable_item_layout()->add_overrides();
  override.set_path(path);
  *override.mutable_requirements() = game::FakeRequirementManager::With(subjects);
  return override;
}

TEST_F(ShopItemTest, TheFirstPassingOverrideDecidesTheLayoutPath) {
  item.mutable_item_layout()->set_path("UI/Shop/Default");
  AddOverride(item, "UI/Shop/A", {"a"});
  AddOverride(item, "", {"b"});
  AddOverride(item, "UI/Shop/C", {"c"});
  // Only a fails, so the search goes on to b, which passes and ends it. That makes two checks, one
  // for each override tried.
  world.Requirements().Fail("a");
  EXPECT_EQ(GetItemLayoutPath(item), "UI/Shop/Default");  // B passes with an empty path; C is never reached

  // Checked for the current player at the game clock's time.
  ASSERT_EQ(world.Requirements().Providers.size(), 2u);
  EXPECT_EQ(world.Requirements().Providers[0], &world.Player());
  EXPECT_EQ(world.Requirements().Times[0], RecordsTestBed::Now());

  // Both overrides of this item pass, so the order alone decides and the first one wins.
  ShopItem open;
  open.mutable_item_layout()->set_path("UI/Shop/Default");
  AddOverride(open, "UI/Shop/Open", {});
  AddOverride(open, "UI/Shop/Later", {});
  EXPECT_EQ(GetItemLayoutPath(open), "UI/Shop/Open");
  // With its path cleared the first override still passes and still ends the search: the result is
  // the layout's own path, not UI/Shop/Later.
  open.mutable_item_layout()->mutable_overrides(0)->clear_path();
  EXPECT_EQ(GetItemLayoutPath(open), "UI/Shop/Default");

  EXPECT_EQ(GetItemLayoutPath(ShopItem()), "");
}

}  // namespace
}  // namespace game
