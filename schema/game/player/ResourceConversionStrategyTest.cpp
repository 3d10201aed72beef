/*
 * Checks conversion pricing from the inside out: first the linear price with its floor and tiers,
 * then the size and choice of discounts, and finally the quote that picks among several options.
 * The two helpers build options and discounts without requirements, and tests add a failing
 * requirement where something has to be ruled out. Many of the numbers are chosen to land on a
 * half or a tie, where the rounding and ordering rules show.
 */
#include "schema/game/player/ResourceConversionStrategy.h"

#include <gtest/gtest.h>

#include "schema/game/testing/TestRequirements.h"

namespace {

using game::testing::AddFailing;
using game::testing::MarkedRequirements;

constexpr int kGems = 105191;
constexpr int kCoins = 200;

// Leaves tiers, discounts and requirements empty, so a test adds only what it is about.
game::ResourceConversionStrategy Linear(float multiplier, int floor, int payingEtid = kGems) {
  game::ResourceConversionStrategy option;
  option.set_entity_template_id(payingEtid);
  option.set_conversion_type(game::LinearResourceConversionStrategy);
  option.set_conversion_multiplier(multiplier);
  option.set_conversion_floor(floor);
  return option;
}

// The returned pointer belongs to `option`. It stays valid when more discounts are added, because
// a protobuf repeated message field does not move its elements as it grows.
game::ResourceConversionDiscount* AddDiscount(game::ResourceConversionStrategy& option, float fraction,
                                              bool fails = false) {
  game::ResourceConversionDiscount* discount = option.add_discounts();
  discount->set_discount_percentage(fraction);
  if (fails) AddFailing(*discount->mutable_requirements());
  return discount;
}

// At 0.5 each, 4 units come to 2 and are lifted to the floor of 3, while 11 units come to 5.5 and
// round down to 5. Even 0 units cost the floor.
TEST(ResourceConversionStrategyTest, TheLinearPriceIsNeverBelowTheFloor) {
  const game::ResourceConversionStrategy option = Linear(0.5f, 3);
  struct Case {
    int amount;
    int price;
  };
  for (const Case& c : {Case{4, 3}, Case{10, 5}, Case{11, 5}, Case{0, 3}}) {
    EXPECT_EQ(game::GetLinearConversionPrice(option, c.amount), c.price) << c.amount;
  }
  // 0.7f x 10 is just under 7 in double precision but exactly 7 in single precision.
  EXPECT_EQ(game::GetLinearConversionPrice(Linear(0.7f, 0), 10), 7);
}

// The bound is inclusive: 10 units still use the small tier, where 20 is raised to its floor of
// 25. At 11 the large tier takes over with 16.5, rounded down to 16, and 101 is past both tiers
// and uses the option's own multiplier of 1. The price may therefore drop as the amount grows.
TEST(ResourceConversionStrategyTest, TheFirstTierThatCoversTheAmountSuppliesMultiplierAndFloor) {
  game::ResourceConversionStrategy option = Linear(1.0f, 0);
  game::ResourceConversionMultiplierTier* small = option.add_multiplier_tiers();
  small->set_max_converted_amount(10);
  small->set_conversion_multiplier(2.0f);
  small->set_conversion_floor(25);
  game::ResourceConversionMultiplierTier* large = option.add_multiplier_tiers();
  large->set_max_converted_amount(100);
  large->set_conversion_multiplier(1.5f);

  struct Case {
    int amount;
    int price;
  };
  for (const Case& c : {Case{10, 25}, Case{13, 19}, Case{11, 16}, Case{100, 150}, Case{101, 101}}) {
    EXPECT_EQ(game::GetLinearConversionPrice(option, c.amount), c.price) << c.amount;
  }
}

// A quarter is exact in binary, so 2.5 and 3.5 are true halves and go to the even neighbours 2 and
// 4.
TEST(ResourceConversionStrategyTest, DiscountsRoundHalvesToEven) {
  game::ResourceConversionDiscount discount;
  discount.set_discount_percentage(0.25f);
  EXPECT_EQ(game::GetDiscountAmount(discount, 10), 2);  // 2.5
  EXPECT_EQ(game::GetDiscountAmount(discount, 14), 4);  // 3.5
  EXPECT_EQ(game::GetDiscountAmount(discount, 0), 0);
}

// The 0.5 discount is the largest but its requirement fails, so the choice falls to the two at
// 0.2. Comparing addresses shows that the first of them was taken.
TEST(ResourceConversionStrategyTest, TheLargestPassingDiscountAppliesTheFirstAmongEquals) {
  game::ResourceConversionStrategy option = Linear(1.0f, 0);
  EXPECT_EQ(game::GetBestDiscount(option, MarkedRequirements()), nullptr);

  AddDiscount(option, 0.1f);
  game::ResourceConversionDiscount* twenty = AddDiscount(option, 0.2f);
  AddDiscount(option, 0.2f);
  AddDiscount(option, 0.5f, /*fails=*/true);
  EXPECT_EQ(game::GetBestDiscount(option, MarkedRequirements()), twenty);
}

// The coin option and the gated one would be cheaper, at 1 and 5 for 10 units, so the result also
// shows that neither takes part.
TEST(ResourceConversionStrategyTest, TheCheapestCandidateWinsAndTheFirstAmongEquals) {
  google::protobuf::RepeatedPtrField<game::ResourceConversionStrategy> options;
  *options.Add() = Linear(0.1f, 0, kCoins);  // another currency: never a candidate
  *options.Add() = Linear(2.0f, 0);
  // This reference stays usable after the next `Add`, since the list keeps its elements in place,
  // and the test later changes the discount through it.
  game::ResourceConversionStrategy& discounted = *options.Add();
  discounted = Linear(3.0f, 0);
  AddDiscount(discounted, 0.25f);
  game::ResourceConversionStrategy& gated = *options.Add();
  gated = Linear(0.5f, 0);
  AddFailing(*gated.mutable_requirements());

  // 10 units: 20 plain, 30 less 8 (7.5 to even) = 22 with the discount.
  auto quote = game::QuoteResourceConversion(options, kGems, 10, MarkedRequirements());
  ASSERT_TRUE(quote.has_value());
  EXPECT_EQ(quote->option, &options[1]);
  EXPECT_EQ(quote->price, 20);
  EXPECT_EQ(quote->price_before_discount, 20);
  EXPECT_EQ(quote->discount, nullptr);

  // 12 units: 24 plain against 36 less half = 18 with the discount.
  discounted.mutable_discounts(0)->set_discount_percentage(0.5f);
  quote = game::QuoteResourceConversion(options, kGems, 12, MarkedRequirements());
  ASSERT_TRUE(quote.has_value());
  EXPECT_EQ(quote->option, &options[2]);
  EXPECT_EQ(quote->price, 18);
  EXPECT_EQ(quote->price_before_discount, 36);
  EXPECT_EQ(quote->discount, &discounted.discounts(0));

  // Now 1.5 x 12 meets the discounted 18 exactly. The discounted option comes later in the list,
  // so the winner has no discount.
  options.Mutable(1)->set_conversion_multiplier(1.5f);  // 18 as well: the earlier option wins
  quote = game::QuoteResourceConversion(options, kGems, 12, MarkedRequirements());
  ASSERT_TRUE(quote.has_value());
  EXPECT_EQ(quote->option, &options[1]);
  EXPECT_EQ(quote->discount, nullptr);
}

// An empty list and a list whose options are all filtered out both give an empty result, not an
// error.
TEST(ResourceConversionStrategyTest, NoCandidateGivesNoQuote) {
  google::protobuf::RepeatedPtrField<game::ResourceConversionStrategy> options;
  EXPECT_FALSE(game::QuoteResourceConversion(options, kGems, 1, MarkedRequirements()).has_value());
  *options.Add() = Linear(1.0f, 0, kCoins);
  game::ResourceConversionStrategy& gated = *options.Add();
  gated = Linear(1.0f, 0);
  AddFailing(*gated.mutable_requirements());
  EXPECT_FALSE(game::QuoteResourceConversion(options, kGems, 1, MarkedRequirements()).has_value());
}

// The first option alone could give a price of 5, yet one unsupported candidate makes the whole
// request throw; it is not simply skipped.
TEST(ResourceConversionStrategyTest, ACandidateOfAnotherRuleFailsTheRequest) {
  google::protobuf::RepeatedPtrField<game::ResourceConversionStrategy> options;
  *options.Add() = Linear(1.0f, 0);
  game::ResourceConversionStrategy& unknown = *options.Add();
  unknown = Linear(0.1f, 0);
  unknown.set_conversion_type(game::UnknownResourceConversionStrategy);
  try {
    game::QuoteResourceConversion(options, kGems, 5, MarkedRequirements());
    // Reached only if the call returns normally, so a missing exception fails the test.
    FAIL() << "no error";
  } catch (const game::UnsupportedConversionTypeError& error) {
    EXPECT_STREQ(error.what(), "Unsupported conversion type UnknownResourceConversionStrategy");
  }

  // Only candidates count: the same option behind failing requirements is never reached.
  AddFailing(*unknown.mutable_requirements());
  // With the unsupported option filtered out, the linear one supplies the quote.
  EXPECT_TRUE(game::QuoteResourceConversion(options, kGems, 5, MarkedRequirements()).has_value());
}

}  // namespace
