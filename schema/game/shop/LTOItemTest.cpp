/*
 * Checks the discount, purchase and presentation rules of limited-time offers on hand-built
 * messages. The discount tests also watch the log, because the fallback of 50 looks the same as a
 * real 50 percent and only the error tells them apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/shop/LTOItem.h"
#include "schema/game/shop/LTOPresentation.h"

namespace game {
namespace {

IAPComponent Price(int pennies) {
  IAPComponent iap;
  iap.set_msrp_pennies(pennies);
  return iap;
}

TEST(LTOItemTest, PercentOffIsTheSetValueOrTheNearestFivePercentOfThePrices) {
  struct Case {
    int offer, regular, percent;
  };
  // 875 and 625 of 1000 leave exactly 0.125 and 0.375 in binary, so times 20 they are true halves.
  // Rounding 2.5 up would give 15 instead of 10.
  const std::vector<Case> cases = {
      {499, 999, 50},   // 10.01 steps of five
      {750, 1000, 25},  // exactly 5
      {875, 1000, 10},  // 2.5 goes to the even 2
      {625, 1000, 40},  // 7.5 goes to the even 8
      {1000, 1000, 0},
  };
  Engine::TestLogSink log;
  // Its discount is unset and reads as 0, which sends the calculation to the prices.
  const LTOItem item;
  for (const Case& c : cases) {
    const IAPComponent offer = Price(c.offer);
    const IAPComponent regular = Price(c.regular);
    EXPECT_EQ(GetDiscountPercentOff(item, &offer, &regular), c.percent) << c.offer << "/" << c.regular;
  }
  EXPECT_TRUE(log.Lines().empty());

  LTOItem fixed;
  fixed.set_discount_percent_off(35);
  EXPECT_EQ(GetDiscountPercentOff(fixed, nullptr, nullptr), 35);  // a set value needs no prices
}

TEST(LTOItemTest, MissingOrUnusablePricesShowFiftyAndLogIt) {
  const IAPComponent offer = Price(499);
  const IAPComponent free = Price(0);
  Engine::TestLogSink log;
  const LTOItem item;
  EXPECT_EQ(GetDiscountPercentOff(item, &offer, nullptr), 50);
  EXPECT_EQ(GetDiscountPercentOff(item, nullptr, &offer), 50);
  // A regular price of 0 takes the same path as a missing template, to avoid the division.
  EXPECT_EQ(GetDiscountPercentOff(item, &offer, &free), 50);
  const auto errors = log.Matching("Can't calculate % off, one or both IAPs are null, returning 50%");
  EXPECT_EQ(errors.size(), 3u);
}

TEST(LTOItemTest, BoughtWhenItsTemplateIsInTheRunsPurchases) {
  LTOItem item;
  item.set_iap_entity_template_id(202);
  LTOState state;
  EXPECT_FALSE(IsPurchased(item, nullptr));
  EXPECT_FALSE(IsPurchased(item, &state));
  // Another package's purchase comes first, so the search has to go past a non-matching entry.
  state.add_purchased_etids(201);
  state.add_purchased_etids(202);
  EXPECT_TRUE(IsPurchased(item, &state));
}

TEST(LTOPresentationTest, StandardViewsStandInForAMissingPresentation) {
  LimitedTimeOfferComponent offer;
  EXPECT_EQ(GetLTODialogPath(offer), "UI/Dialogs/LTOPromptDialog");
  EXPECT_EQ(GetLTOHudPath(offer), "UI/LTO/LTOHUDButton");
  EXPECT_FALSE(HasHomeTabButton(offer));
  EXPECT_FALSE(IsListedInShop(offer));

  // Taking the mutable pointer creates the presentation, so it now exists with empty paths.
  LTOPresentation& presentation = *offer.mutable_presentation();
  EXPECT_EQ(GetLTODialogPath(offer), "UI/Dialogs/LTOPromptDialog") << "a presentation that names no dialog";
  EXPECT_EQ(GetLTOHudPath(offer), "UI/LTO/LTOHUDButton");
  presentation.set_dialog_path("UI/Dialogs/SpringOffer");
  presentation.set_hud_path("UI/LTO/SpringButton");
  EXPECT_EQ(GetLTODialogPath(offer), "UI/Dialogs/SpringOffer");
  EXPECT_EQ(GetLTOHudPath(offer), "UI/LTO/SpringButton");
  EXPECT_TRUE(HasHomeTabButton(offer));

  presentation.set_shop_item_path("UI/Shop/Spring");
  // The height still reads 0, and a path alone does not list the offer.
  EXPECT_FALSE(IsListedInShop(offer));
  presentation.set_shop_item_height(0.5f);
  EXPECT_TRUE(IsListedInShop(offer));
}

}  // namespace
}  // namespace game
