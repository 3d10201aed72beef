/*
 * Tests the store fields that content alone gives an IAP component, and the accessors that expose
 * the daily bonus oneofs as variants. The price test runs each case under its own culture, set and
 * reset by a scope object. The daily bonus test reuses one component throughout, so each step
 * starts from the oneof cases left by the step before.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/text/CultureInfo.h"
#include "schema/game/progression/DailyBonusSystemComponent.h"
#include "schema/game/shop/IAPComponent.h"

namespace game {
namespace {

using Vevidu::Common::CultureInfo;

// Sets the current culture for one scope. The destructor resets it on every way out, so a case
// cannot pass its number format on to later tests.
class CultureScope {
 public:
  explicit CultureScope(const char* name) { CultureInfo::SetCurrentCulture(CultureInfo(name)); }
  ~CultureScope() { CultureInfo::ResetCurrentCulture(); }
};

TEST(IAPComponentTest, DefaultPricesAreUsDollarsInTheCurrentNumberFormat) {
  // The culture changes only the decimal separator: the dollar sign stays in front, and 123456
  // pennies in de-DE give "$1234,56" without a group separator.
  const struct {
    int pennies;
    const char* culture;
    const char* text;
    double raw;
  } cases[] = {
      {499, "en-US", "$4.99", 4.99},    {499, "de-DE", "$4,99", 4.99},    {0, "en-US", "$0.00", 0},
      {1999, "en-US", "$19.99", 19.99}, {1999, "fr-FR", "$19,99", 19.99}, {123456, "de-DE", "$1234,56", 1234.56},
      {5, "en-US", "$0.05", 0.05},
  };
  for (const auto& c : cases) {
    // Must be alive before DoDefaultAssignment runs, since the price text is formatted there with
    // the current culture.
    const CultureScope culture(c.culture);
    IAPComponent iap;
    iap.set_msrp_pennies(c.pennies);
    const IAPStoreFields fields = DoDefaultAssignment(iap, "e_iap_gems");
    EXPECT_EQ(fields.LocalizedPrice, c.text) << c.pennies << " " << c.culture;
    EXPECT_EQ(fields.LocalizedPriceRaw, c.raw) << c.pennies;  // the decimal, not the float's 4.98999977
    EXPECT_EQ(fields.LocalCurrency, "USD");
    EXPECT_EQ(fields.NativeProductId, "e_iap_gems");
  }
}

TEST(IAPComponentTest, DefaultDurationsComeFromTheContent) {
  IAPComponent subscription;
  subscription.set_subscription_duration_days(30);
  subscription.set_free_promotion_duration_days(3);
  const IAPStoreFields monthly = DoDefaultAssignment(subscription, "e_iap_vip");
  EXPECT_EQ(monthly.NativeDuration, 30);
  EXPECT_EQ(monthly.NativePromotionDuration, 3);

  const IAPStoreFields consumable = DoDefaultAssignment(IAPComponent(), "e_iap_coins");
  EXPECT_EQ(consumable.NativeDuration, 0);
  EXPECT_EQ(consumable.NativePromotionDuration, 0);
}

TEST(DailyBonusSystemComponentTest, EachOneofOffersTheMessageOfItsSetCase) {
  DailyBonusSystemComponent component;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(GetClaimPolicy(component)));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(GetDailyBonusImplementation(component)));

  component.mutable_time_of_day()->set_local_hour(9);
  // Setting a second member of a oneof clears the first, so the local hour set above is gone and
  // only the cooldown is offered.
  component.mutable_last_claim_cooldown()->add_variants()->set_reward_frequency_seconds(3600);
  const auto policy = GetClaimPolicy(component);
  ASSERT_TRUE(std::holds_alternative<const DailyBonusLastClaimCooldown*>(policy));
  // Comparing addresses shows that the variant points into the component and does not hold a copy.
  EXPECT_EQ(std::get<const DailyBonusLastClaimCooldown*>(policy), &component.last_claim_cooldown());
  EXPECT_FALSE(component.has_time_of_day());

  // Clearing the oneof discards the message that `policy` points to, so `policy` must not be read
  // from here on.
  component.clear_DailyBonusClaimPolicy();
  component.mutable_rv_ladder()->set_rv_ladder_reset_seconds(60);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(GetClaimPolicy(component)));
  const auto implementation = GetDailyBonusImplementation(component);
  ASSERT_TRUE(std::holds_alternative<const DailyBonusRvLadder*>(implementation));
  EXPECT_EQ(std::get<const DailyBonusRvLadder*>(implementation)->rv_ladder_reset_seconds(), 60);

  // One member of each oneof is now set: the two are independent, and the random cards replace the
  // ladder set before.
  component.mutable_experimental_cooldown();
  component.mutable_random_cards()->set_pick_count(3);
  EXPECT_TRUE(std::holds_alternative<const DailyBonusExperimentalClaimCoolDown*>(GetClaimPolicy(component)));
  EXPECT_TRUE(std::holds_alternative<const DailyBonusRandomCards*>(GetDailyBonusImplementation(component)));
}

}  // namespace
}  // namespace game
