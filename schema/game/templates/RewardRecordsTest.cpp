/*
 * Tests the functions that judge reward records: piggy banks, grant lists, single-time rewards and
 * daily bonus variants. Each test builds its records in memory and, where requirements matter,
 * passes a FakeRequirementManager on which Fail names the subjects that are to fail; other
 * subjects pass. The fake keeps its failures for the rest of the test, so the order of Fail calls
 * and expectations matters. The tests share no state with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <google/protobuf/util/time_util.h>

#include "engine/core/TestLogSink.h"
#include "schema/game/progression/DailyBonusCoolDownVariant.h"
#include "schema/game/shop/PiggyBankComponent.h"
#include "schema/game/templates/GrantListComponent.h"
#include "schema/game/templates/SingleTimeRewardComponent.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using google::protobuf::util::TimeUtil;

// The cooldown is the same for each bank, 3600 seconds, and the reminder test counts on it; the
// resource id returns as the subject of the purchase grant.
PiggyBankComponent Bank(int fill, int purchase, int perFill) {
  PiggyBankComponent bank;
  bank.set_resource_etid(105191);
  bank.set_fill_amount(fill);
  bank.set_purchase_amount(purchase);
  bank.set_amount_per_fill(perFill);
  bank.set_purchase_reminder_cooldown(3600);
  return bank;
}

TEST(PiggyBankComponentTest, FullnessPurchaseAndPayoutBySavedAmount) {
  const PiggyBankComponent bank = Bank(200, 150, 40);
  struct Case {
    int saved;
    bool full, purchasable;
    int payout, fillsNeeded;
  };
  // Fills are counted to the fill amount, not to the purchase amount: 149 saved leaves 51, and 51
  // / 40 = 1.275 gives 2, and 150 leaves 50, also 2. At 250 the count is 0, not negative.
  const std::vector<Case> cases = {
      {0, false, false, 0, 5},     {50, false, false, 50, 4},  // 150 / 40 = 3.75, taken upwards
      {149, false, false, 149, 2}, {150, false, true, 150, 2},
      {200, true, true, 200, 0},   {250, true, true, 200, 0},  // over capacity: shown and granted at the cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    EXPECT_EQ(IsPiggyBankFull(bank, c.saved), c.full);
    EXPECT_EQ(CanPurchasePiggyBank(bank, c.saved), c.purchasable);
    EXPECT_EQ(GetPiggyBankPayout(bank, c.saved), c.payout);
    EXPECT_EQ(GetPiggyBankFillsNeeded(bank, c.saved), c.fillsNeeded);
  }
  const Grant grant = MakePiggyBankPurchaseGrant(bank, 250);
  EXPECT_EQ(grant.grant_type(), ResourceGrant);
  EXPECT_EQ(grant.grant_subject_id(), 105191);
  EXPECT_EQ(grant.grant_amount(), 200);
  // With 0 added per fill no number of fills would do, so the result has to test false although
  // 150 is still missing.
  EXPECT_FALSE(GetPiggyBankFillsNeeded(Bank(200, 150, 0), 50));
}

TEST(PiggyBankComponentTest, RemindersWaitForAPurchasableBankAndTheReminderTime) {
  const PiggyBankComponent bank = Bank(200, 150, 40);
  PiggyBankState state;
  // One below the purchase amount of 150, so the bank cannot be bought yet.
  state.set_amount(149);
  const auto now = TimeUtil::SecondsToTimestamp(10000);
  EXPECT_FALSE(ShouldShowPiggyBankReminder(bank, state, now));  // whatever the reminder time
  state.set_amount(150);
  EXPECT_TRUE(ShouldShowPiggyBankReminder(bank, state, now));  // no reminder time yet
  *state.mutable_next_purchase_reminder_at() = GetNextPiggyBankReminderAt(bank, now);
  // 10000 plus the cooldown of 3600. The next two checks fix the boundary: one second earlier is
  // too soon, the exact second is due.
  EXPECT_EQ(state.next_purchase_reminder_at().seconds(), 13600);
  EXPECT_FALSE(ShouldShowPiggyBankReminder(bank, state, TimeUtil::SecondsToTimestamp(13599)));
  EXPECT_TRUE(ShouldShowPiggyBankReminder(bank, state, TimeUtil::SecondsToTimestamp(13600)));
}

TEST(PiggyBankComponentTest, FirstPassingBankInTagOrder) {
  FakeEntityTemplateProvider templates;
  templates.Add(1).mutable_feature();  // tagged, but no piggy bank
  *templates.Add(2).mutable_piggy_bank()->mutable_requirements() = FakeRequirementManager::With({"payer"});
  templates.Add(3).mutable_piggy_bank();
  const std::vector<const EntityTemplate*> tagged = {&templates.Template(1), &templates.Template(2),
                                                     &templates.Template(3)};
  FakeRequirementManager check;
  // Template 1 is passed over, and 2 wins over 3 by its place in the list. Once "payer" fails, 3
  // is chosen, as it has no requirements. With 2 alone there is no fallback, and the result is
  // null.
  EXPECT_EQ(ChoosePiggyBank(tagged, check)->entity_template_id(), 2);
  check.Fail("payer");
  EXPECT_EQ(ChoosePiggyBank(tagged, check)->entity_template_id(), 3);
  EXPECT_EQ(ChoosePiggyBank({&templates.Template(2)}, check), nullptr);
}

TEST(GrantListComponentTest, MissingTemplatesAndNonListsAreLoggedAndGrantNothing) {
  FakeEntityTemplateProvider templates;
  templates.Add(1).mutable_grant_list()->add_grants()->set_grant_amount(5);
  templates.Add(2).mutable_piggy_bank();
  // Created before the first lookup so that it catches every message, and the successful lookups
  // can be shown to log nothing.
  Engine::TestLogSink log;
  ASSERT_NE(FindGrantList(templates, 1), nullptr);
  EXPECT_EQ(FindGrantList(templates, 1)->grants(0).grant_amount(), 5);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(FindGrantList(templates, 2), nullptr);
  EXPECT_EQ(FindGrantList(templates, 3), nullptr);
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "Entity template 2 wasn't a grant list");
  EXPECT_EQ(errors[1].message, "Couldn't find a grant list by id 3");
}

TEST(SingleTimeRewardComponentTest, ClaimableWhileVisibleAndUnlocked) {
  SingleTimeRewardComponent reward;
  FakeRequirementManager check;
  check.Fail("hidden");
  check.Fail("locked");
  EXPECT_TRUE(CanClaimSingleTimeReward(reward, check));  // no claim requirements
  // A reference into `reward`, so later changes through `set` change the reward. Taking it also
  // creates the set, which shows that a present but empty set passes like an absent one.
  RequirementSet& set = *reward.mutable_claim_requirements();
  EXPECT_TRUE(CanClaimSingleTimeReward(reward, check));
  *set.mutable_cost() = FakeRequirementManager::With({"locked"});  // other lists do not count
  EXPECT_TRUE(CanClaimSingleTimeReward(reward, check));
  *set.mutable_visible() = FakeRequirementManager::With({"hidden"});
  EXPECT_FALSE(CanClaimSingleTimeReward(reward, check));
  // Without this the visible list would still fail, and the last check would prove nothing about
  // the unlock list.
  set.clear_visible();
  *set.mutable_unlock() = FakeRequirementManager::With({"locked"});
  EXPECT_FALSE(CanClaimSingleTimeReward(reward, check));
}

TEST(DailyBonusCoolDownVariantTest, LastPassingUnlockListElseTheFirst) {
  // Each variant: its frequency, whether it has a set, and the unlock subjects.
  struct Variant {
    int seconds;
    bool hasSet;
    std::vector<std::string> unlock;
    std::vector<std::string> visible;
  };
  struct Case {
    std::vector<Variant> variants;
    int chosen;
  };
  // The number in each variant identifies it in the result. Cases two and three both give 1 for
  // different reasons: in the second the variant without a set passes, in the third nothing passes
  // and the first is the fallback.
  const std::vector<Case> cases = {
      {{{1, true, {"fails"}, {}}, {2, true, {"passes"}, {}}, {3, false, {}, {}}}, 3},  // C, without a set, is last
      {{{1, false, {}, {}}, {2, true, {"fails"}, {}}}, 1},
      {{{1, true, {"fails"}, {}}, {2, true, {"fails"}, {}}}, 1},   // none passes: the first
      {{{1, true, {"passes"}, {}}, {2, true, {}, {"fails"}}}, 2},  // visible entries with an empty unlock list pass
  };
  FakeRequirementManager check;
  check.Fail("fails");
  for (const Case& c : cases) {
    google::protobuf::RepeatedPtrField<DailyBonusCoolDownVariant> variants;
    for (const Variant& v : c.variants) {
      DailyBonusCoolDownVariant& variant = *variants.Add();
      variant.set_reward_frequency_seconds(v.seconds);
      if (!v.hasSet) continue;
      for (const std::string& subject : v.unlock)
        variant.mutable_requirements()->add_unlock()->set_check_subject(subject);
      for (const std::string& subject : v.visible)
        variant.mutable_requirements()->add_visible()->set_check_subject(subject);
      // Makes the set present even when both lists are empty, which a variant with `hasSet` false
      // must not have.
      variant.mutable_requirements();
    }
    EXPECT_EQ(ChooseCoolDownVariant(variants, check)->reward_frequency_seconds(), c.chosen);
  }
  // The fallback to the first variant needs one to exist; an empty list gives null.
  EXPECT_EQ(ChooseCoolDownVariant({}, check), nullptr);
}

}  // namespace
}  // namespace game
