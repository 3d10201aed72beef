/*
 * Prices conversions and buys resources against a small content pack in which each resource shows
 * one pricing rule. The fixture sets up a single player on that pack, and tests write balances and
 * counters straight into the player's record before asking. Pricing tests go through Offer and
 * Price, which never spend anything; the later ones send a ResourceConversionCommand, which asks
 * for an offer and either refuses it or carries it out. The content, the helpers and the expected
 * figures depend on each other, so a changed multiplier, floor or list order in Content() means
 * working out the cases again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/ResourceConversionCommand.h"
#include "player/rules/ResourceConversionManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/player/ResourceConversionStrategy.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kGems = KnownETs::PremiumCurrency;
// Tokens serve three ways: they pay for swaps, they are the condition of one boosts discount, and
// they are the cost charged when that discount is used.
constexpr std::int32_t kTokens = 120301;
// Swaps: in gems by tiers (0.5 with floor 1 up to 10, 0.4 with floor 5 up
// to 100, else 0.5 with floor 1), cheaper (0.3) for a "vip"; in tokens at 1.5.
constexpr std::int32_t kSwaps = 120302;
// Boosts: in gems at 1.0 with discounts of 10 %, 25 % for a token and 25 %.
constexpr std::int32_t kBoosts = 120303;
// Charms: two options in gems at the same price.
constexpr std::int32_t kCharms = 120304;
// A template with no resource component, used to ask for or pay with something that is not a
// resource.
constexpr std::int32_t kPlain = 120305;
// Relics: an option whose pricing rule is unknown.
constexpr std::int32_t kRelics = 120306;
// Pebbles: free in gems.
constexpr std::int32_t kPebbles = 120307;

// The returned reference is to the option inside the resource, so tiers, discounts and
// requirements added through it become part of the content.
game::ResourceConversionStrategy& AddOption(game::ResourceComponent& resource, std::int32_t paying, float multiplier,
                                            std::int32_t floor) {
  auto& option = *resource.add_conversion_options();
  option.set_entity_template_id(paying);
  option.set_conversion_type(game::LinearResourceConversionStrategy);
  option.set_conversion_multiplier(multiplier);
  option.set_conversion_floor(floor);
  return option;
}

// Tiers are added from the smallest upTo to the largest, because the first one covering the amount
// sets the price. With the order turned round, 7 swaps would fall under 0.4 with floor 5 and cost
// 5 instead of 3.
void AddTier(game::ResourceConversionStrategy& option, float multiplier, std::int32_t floor, std::int32_t upTo) {
  auto& tier = *option.add_multiplier_tiers();
  tier.set_conversion_multiplier(multiplier);
  tier.set_conversion_floor(floor);
  tier.set_max_converted_amount(upTo);
}

// The percentage is a fraction of the price: 0.25f takes a quarter off.
game::ResourceConversionDiscount& AddDiscount(game::ResourceConversionStrategy& option, float percentage) {
  auto& discount = *option.add_discounts();
  discount.set_discount_percentage(percentage);
  return discount;
}

// Passes once the named counter stands at 1 or more. A player without that counter fails it, so
// the option behind it stays hidden until a test sets the counter.
game::Requirement Counter(const std::string& name) {
  return TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, name);
}

// List positions matter here: tests look up options and discounts by index, and the first listed
// wins among equals.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, kGems, 0, 100000);
  TestResources::Add(pack, kTokens, 0, 100);
  auto& swaps = TestResources::Add(pack, kSwaps, 0, 100);
  auto& tiered = AddOption(swaps, kGems, 0.5f, 1);
  AddTier(tiered, 0.5f, 1, 10);
  AddTier(tiered, 0.4f, 5, 100);
  *AddOption(swaps, kGems, 0.3f, 0).add_requirements() = Counter("vip");
  AddOption(swaps, kTokens, 1.5f, 0);
  auto& boosts = TestResources::Add(pack, kBoosts, 0, 1000);
  auto& discounted = AddOption(boosts, kGems, 1.0f, 0);
  AddDiscount(discounted, 0.1f);
  *AddDiscount(discounted, 0.25f).add_requirements() =
      TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, 1, "", kTokens);
  // As large as the discount before it but without a condition, so which of the two applies
  // depends only on the token and on list order.
  AddDiscount(discounted, 0.25f);
  auto& charms = TestResources::Add(pack, kCharms, 0, 1000);
  // The two options differ in nothing but their position, which leaves the tie to be settled by
  // order alone.
  AddDiscount(AddOption(charms, kGems, 2.0f, 0), 0.5f);
  AddDiscount(AddOption(charms, kGems, 2.0f, 0), 0.5f);
  pack.Add(kPlain, "e_plain");
  auto& relics = TestResources::Add(pack, kRelics, 0, 100);
  // Replaces the linear type that AddOption set, so that pricing this option throws.
  AddOption(relics, kGems, 1.0f, 0).set_conversion_type(game::UnknownResourceConversionStrategy);
  AddOption(TestResources::Add(pack, kPebbles, 0, 100), kGems, 0.0f, 0);
  return pack;
}

class ResourceConversionTest : public ::testing::Test {
 protected:
  ResourceConversionTest() : bed(Content()) {}

  Common::DateTime Now() { return bed.Time.GameTime(); }
  // Writes the wallet entry directly, so a test can start from any balance without a grant or a
  // charge.
  void SetValue(std::int32_t etid, std::int32_t value) { (*bed.Record().mutable_wallet())[etid] = value; }
  std::int32_t Value(std::int32_t etid) { return bed.Player().GetResourceValue(etid, Now(), true); }
  std::optional<ResourceConversionOffer> Offer(std::int32_t desired, std::int32_t amount, std::int32_t paying = kGems) {
    return bed.Player().GetResourceOffer(desired, amount, Now(), paying);
  }
  // Gives -1 when there is no offer, after recording the failure. The test then runs on without
  // reading an empty optional, and no case expects -1 as a price.
  std::int32_t Price(std::int32_t desired, std::int32_t amount, std::int32_t paying = kGems) {
    const auto offer = Offer(desired, amount, paying);
    EXPECT_TRUE(offer.has_value());
    return offer ? offer->CurrencyToPayAmount : -1;
  }
  // Returns the option held in the player's own content, not a copy, because tests compare the
  // address of its discounts with the one in the offer.
  const game::ResourceConversionStrategy& Option(std::int32_t desired, int index) {
    return bed.Player().GetEntityTemplateById(desired)->components().resource().conversion_options(index);
  }

  PlayerTestBed bed;
  // Declared after the bed, so it is made once the bed is complete and destroyed before it.
  Engine::TestLogSink log;
};

TEST_F(ResourceConversionTest, PricesFollowTheFirstTierThatCoversTheAmountAndItsFloor) {
  struct Case {
    const char* name;
    std::int32_t desired, amount, paying, price;
  };
  // Prices are multiplied, cut to a whole number, then raised to the floor. 7 x 0.5 = 3.5 gives 3;
  // 1 x 0.5 gives 0, raised to 1; 50 x 0.4 gives 20; 11 x 0.4 = 4.4 gives 4, raised to 5; 3 x 1.5
  // = 4.5 gives 4. The vip option would undercut several of these, but its counter is not set.
  const std::vector<Case> cases = {
      {"half of 7 rounded down", kSwaps, 7, kGems, 3},        {"the floor of the first tier", kSwaps, 1, kGems, 1},
      {"nothing costs the floor", kSwaps, 0, kGems, 1},       {"the second tier", kSwaps, 50, kGems, 20},
      {"the floor of the second tier", kSwaps, 11, kGems, 5}, {"a multiplier above 1", kSwaps, 3, kTokens, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Price(c.desired, c.amount, c.paying), c.price);
  }
  // Names no paying resource and still gets the gem price of the first case.
  EXPECT_EQ(bed.Player().GetPremiumPrice(kSwaps, 7, Now()), 3);
}

TEST_F(ResourceConversionTest, TheCheapestOptionWhoseRequirementsPassIsOffered) {
  // 50 swaps cost 50 x 0.4 = 20 by the tiers and 50 x 0.3 = 15 for a vip. Requirements are read
  // anew for each offer, so changing the counter is enough to move the price.
  EXPECT_EQ(Price(kSwaps, 50), 20);
  (*bed.Record().mutable_counters())["vip"] = 1;
  EXPECT_EQ(Price(kSwaps, 50), 15) << "the option for a vip is cheaper";
  (*bed.Record().mutable_counters())["vip"] = 0;
  EXPECT_EQ(Price(kSwaps, 50), 20) << "and no longer offered once its requirements fail";

  // Both options come to 10 x 2.0 = 20, halved to 10. The price cannot tell which one won, but the
  // address of the applied discount can.
  const auto charm = Offer(kCharms, 10);
  ASSERT_TRUE(charm.has_value());
  EXPECT_EQ(charm->CurrencyToPayAmount, 10);
  EXPECT_EQ(charm->Discount, &Option(kCharms, 0).discounts(0)) << "equal prices: the first option listed";
}

TEST_F(ResourceConversionTest, TheLargestPassingDiscountAppliesWithHalvesRoundedToEven) {
  // The discount is rounded, not the final price. A quarter of 30 is 7.5, rounded to the even 8,
  // leaving 22; a quarter of 10 is 2.5, rounded to the even 2, leaving 8. Rounding halves up would
  // make the second price 7, and cutting them off would make the first 23.
  const auto withoutToken = Offer(kBoosts, 30);
  ASSERT_TRUE(withoutToken.has_value());
  EXPECT_TRUE(withoutToken->IsDiscounted());
  EXPECT_EQ(withoutToken->Discount, &Option(kBoosts, 0).discounts(2));
  EXPECT_EQ(withoutToken->CurrencyToPayAmountWithoutDiscount, 30);
  EXPECT_EQ(withoutToken->CurrencyToPayAmount, 22) << "7.5 off rounds to 8";
  EXPECT_EQ(Price(kBoosts, 10), 8) << "2.5 off rounds to 2";

  // One token makes the conditional discount pass. It now ties with the one at index 2 and wins by
  // being listed earlier; the price stays the same.
  SetValue(kTokens, 1);
  const auto withToken = Offer(kBoosts, 30);
  ASSERT_TRUE(withToken.has_value());
  EXPECT_EQ(withToken->Discount, &Option(kBoosts, 0).discounts(1)) << "equal discounts: the first listed";

  const auto plain = Offer(kSwaps, 7);
  ASSERT_TRUE(plain.has_value());
  EXPECT_FALSE(plain->IsDiscounted());
  // Without a discount this field stays 0 and does not repeat the price of 3, so read it only when
  // IsDiscounted holds.
  EXPECT_EQ(plain->CurrencyToPayAmountWithoutDiscount, 0);
}

TEST_F(ResourceConversionTest, RequestsThatCannotBeMetGetNoOfferAndSayWhy) {
  // With 60 held and a maximum of 100, buying 41 would reach 101 and is refused, while 40 lands on
  // the maximum and is allowed.
  SetValue(kSwaps, 60);
  struct Case {
    std::int32_t desired, amount, paying;
    std::string error;
  };
  const std::vector<Case> cases = {
      {kSwaps, -1, kGems, "Can't convert negative values -1"},
      {999999, 1, kGems, "Couldn't find entity template by id 999999"},
      {kSwaps, 1, 999998, "Couldn't find a using entity template by id 999998"},
      {kPlain, 1, kGems, "Desired etid was not a resource 120305"},
      {kSwaps, 41, kGems, "Purchasing this resource would cause the player to overflow 120302 41"},
      {kSwaps, 1, kPlain, "Source wasn't a resource 120305"},
      {kBoosts, 1, kTokens, "120303 could not be purchased with 120301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Cleared for each case so that the count below covers one request, which must log its error
    // exactly once.
    log.Clear();
    EXPECT_FALSE(Offer(c.desired, c.amount, c.paying).has_value());
    EXPECT_EQ(log.Matching(c.error).size(), 1u);
  }
  EXPECT_TRUE(Offer(kSwaps, 40).has_value()) << "up to exactly the maximum";
  // An unknown pricing rule is not reported as a missing offer: the exception reaches whoever
  // asked.
  EXPECT_THROW(Offer(kRelics, 1), game::UnsupportedConversionTypeError);
}

TEST_F(ResourceConversionTest, TheCommandBuysOnlyWhatThePlayerCanAfford) {
  // One gem short of the price of 20.
  SetValue(kGems, 19);
  const auto refused = bed.Execute(ResourceConversionCommand::Create(kSwaps, 50, "shop", kGems));
  EXPECT_FALSE(refused.successful());
  EXPECT_EQ(refused.error_message(), "Couldn't afford resource 120302 50");
  // Being short of gems does not prevent an offer. NetExtra is the balance less the price, 19 - 20
  // = -1, and it is the command that refuses the purchase.
  EXPECT_EQ(Offer(kSwaps, 50)->NetExtra, -1);
  EXPECT_FALSE(Offer(kSwaps, 50)->Completeable);
  EXPECT_EQ(Value(kGems), 19);
  EXPECT_EQ(Value(kSwaps), 0);
}

TEST_F(ResourceConversionTest, APurchaseCreditsChargesPaysTheDiscountsCostAndAnnouncesIt) {
  // Exactly the price of 30 boosts after a quarter off, 30 - 8 = 22. The token selects the
  // discount that costs one.
  SetValue(kGems, 22);
  SetValue(kTokens, 1);
  std::vector<std::string> events;
  // One recorder takes both kinds of event, so the list keeps the order in which they were raised
  // across the two subscriptions.
  struct Recorder {
    std::vector<std::string>& events;
    void On(game::ModelEvent& event) {
      events.push_back(event.has_resource_changed() ? "changed " + event.resource_changed().resource_changed()
                                                    : "converted " + event.subject());
    }
  } recorder{events};
  bed.Player().Subscribe(game::ModelEvent::kResourceChanged, ModelEventCallback(&recorder, &Recorder::On));
  bed.Player().Subscribe(game::ModelEvent::kCurrencyConverted, ModelEventCallback(&recorder, &Recorder::On));

  const auto result = bed.Run(ResourceConversionCommand::Create(kBoosts, 30, "shop", kGems));

  ASSERT_TRUE(result.successful()) << result.error_message();
  EXPECT_EQ(Value(kBoosts), 30);
  EXPECT_EQ(Value(kGems), 0) << "a balance equal to the price is enough";
  EXPECT_EQ(Value(kTokens), 0) << "the discount's cost is charged";
  // The order is part of the check: the credit, the gem charge, the discount's cost, and the
  // conversion only after all balances have changed.
  EXPECT_EQ(events,
            (std::vector<std::string>{"changed 120303", "changed 105191", "changed 120301", "converted 120303"}));
  const FakeAnalytics::Change* charged = nullptr;
  // Iterates by reference because the address of the match is kept past the loop. Changes of 0 are
  // passed over, since only a real charge counts.
  for (const auto& change : bed.Analytics.Changes) {
    if (change.EntityTemplateId == kGems && change.Delta != 0) charged = &change;
  }
  ASSERT_NE(charged, nullptr);
  EXPECT_EQ(charged->Delta, -22);
  EXPECT_EQ(charged->Context, GrantContextType::ResourceConversion);
  EXPECT_EQ(log.Matching("Executing resource conversion command buying 120303 x 105191 ").size(), 1u);
}

TEST_F(ResourceConversionTest, TheCommandRefusesAmountsBelowOneAndRequestsWithoutAnOffer) {
  // Enough gems for either request, so neither refusal can come from the balance.
  SetValue(kGems, 100);
  struct Case {
    std::int32_t desired, amount;
    std::string error;
  };
  // Pricing alone would accept an amount of 0 and ask the floor of 1 gem for it, so the command
  // has to turn it away itself.
  for (const Case& c : {Case{kSwaps, 0, "Can't convert to non positive number"},
                        Case{kPlain, 1, "Couldn't convert resource 120305 1"}}) {
    SCOPED_TRACE(c.error);
    const auto result = bed.Execute(ResourceConversionCommand::Create(c.desired, c.amount, "shop", kGems));
    EXPECT_FALSE(result.successful());
    EXPECT_EQ(result.error_message(), c.error);
    EXPECT_EQ(Value(kGems), 100);
  }
}

TEST_F(ResourceConversionTest, AnOfferPricedAtNothingIsNeverCarriedOut) {
  SetValue(kGems, 100);
  // 5 x 0.0 with a floor of 0 gives a valid offer at price 0. The command treats such a price as
  // an error and credits nothing.
  EXPECT_EQ(Price(kPebbles, 5), 0);

  const auto result = bed.Execute(ResourceConversionCommand::Create(kPebbles, 5, "shop", kGems));

  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Bad currency conversion amount returned 0 x 105191");
  EXPECT_EQ(Value(kPebbles), 0);
}

}  // namespace
}  // namespace Vevidu::Game
