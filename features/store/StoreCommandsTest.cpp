/*
 * Runs the store's commands through a PlayerTestBed and checks the player record, balances,
 * counters and results they leave. Most tests share the fixture's bed from step to step, so their
 * expected values build on earlier steps; tests that need untouched balances make a fresh bed for
 * each row. Time moves only where a test advances the bed's clock, which lets expiries and
 * creation times be compared exactly. The main concerns are that a repeated delivery has no second
 * effect and that lapses fall on the exact second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/ActivateTrustedSubscriptionCommand.h"
#include "features/store/ApplyTrustedPromotionCodeCommand.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/ForgetPromotionClaimCommand.h"
#include "features/store/PurchaseIntentCommands.h"
#include "features/store/RetireLapsedSubscriptionsCommand.h"
#include "features/store/StoreCommands.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
using Common::DateTime;
using Envelope = game::PlayerCommand;

// GoogleTest builds a new fixture for each test, so no record, clock or registry carries over from
// one test to the next.
class StoreCommandsTest : public ::testing::Test {
 protected:
  // The bed's registry must hold the store's commands before a test runs one.
  StoreCommandsTest() : bed(Content::Pack()) { StoreCommands::Register(bed.Registry); }

  // Reads the balance at the bed's current time, so it follows any advance of the clock.
  std::int32_t Amount(std::int32_t resource) { return bed.Player().GetResourceValue(resource, Now(), true); }
  DateTime Now() const { return bed.Time.GameTime(); }

  PlayerTestBed bed;
};

// Pins the whole table of registrations: a command added, removed or given other traits must be
// changed here too.
TEST_F(StoreCommandsTest, TheStoreRegistersItsCommandsWithTheirMarks) {
  // A registry of its own, so the count below covers the store's commands alone and nothing the
  // bed may hold.
  PlayerCommandRegistry registry;
  StoreCommands::Register(registry);
  struct Entry {
    Envelope::PlayerCommandInternalCase commandCase;
    bool urgent;
    bool serverOnly;
  };
  const std::vector<Entry> expected = {
      {Envelope::kActivateSubscriptionCommand, true, true},
      {Envelope::kActivateTrustedSubscriptionCommand, true, true},
      {Envelope::kApplyTrustedPurchaseCommand, true, true},
      {Envelope::kApplyTrustedPromotionCommand, true, true},
      {Envelope::kForgetPromotionClaim, false, false},
      {Envelope::kRecordPurchaseIntent, true, false},
      {Envelope::kDropPurchaseIntents, false, false},
      {Envelope::kRetireLapsedSubscriptions, false, false},
      {Envelope::kFillPiggyBank, false, false},
      {Envelope::kResetPiggyBank, false, false},
      {Envelope::kResetPiggyBankReminder, false, false},
      {Envelope::kClaimNextProgressiveIapRewards, false, false},
      {Envelope::kShopChest, false, false},
      {Envelope::kStartLto, false, false},
      {Envelope::kCompleteLto, false, false},
      {Envelope::kMarkLtoEtidPurchased, false, false},
      {Envelope::kPurchaseShopItem, false, false},
  };
  // With equal sizes and each of the 17 distinct cases found below, the registry can hold no case
  // beyond the list.
  EXPECT_EQ(registry.RegisteredCases().size(), expected.size());
  for (const Entry& entry : expected) {
    // Names the case in a failure message, since the loop's assertions share the same lines.
    SCOPED_TRACE(game::PlayerCommandInternalCaseName(entry.commandCase));
    const auto* registered = registry.Find(entry.commandCase);
    // Stops the test on a missing case, before the pointer is read below.
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->Traits.Urgent, entry.urgent);
    EXPECT_EQ(registered->Traits.ServerOnly, entry.serverOnly);
  }
}

// Each row is a single purchase on an empty account, so the expected numbers are the full effect
// of that row. The two refused rows must leave everything at zero.
TEST_F(StoreCommandsTest, APurchaseGrantsItsGoodsOnceAndRefusesWhatCannotBeBought) {
  struct Case {
    const char* name;
    std::int32_t product;
    std::vector<game::Grant> overrides;
    std::string transaction;
    std::string error;  // empty: succeeds
    std::int32_t coins;
    std::int32_t gems;
    std::int32_t purchased;
    std::int32_t spend;
  };
  // The override row shows that overrides add to the product's own grants and do not replace them:
  // 500 + 3 coins and 7 gems. The spend stays at 499, as in the row without overrides.
  const std::vector<Case> cases = {
      {"no such template", 999999, {}, "t1", "Failed to find a purchase to apply 999999", 0, 0, 0, 0},
      {"a template without a store component", Content::NoIap, {}, "t1", "Provided ET had no IAP 130031", 0, 0, 0, 0},
      {"the product's own grants", Content::CoinPack, {}, "t1", "", 500, 0, 1, 499},
      {"override grants after the product's own",
       Content::CoinPack,
       {TestResources::ResourceGrant(Content::Gems, 7), TestResources::ResourceGrant(Content::Coins, 3)},
       "t1",
       "",
       503,
       7,
       1,
       499},
      {"a grant made without a store", Content::CoinPack, {}, "", "", 500, 0, 1, 499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each row: the rows reuse transaction "t1", which on a shared record would
    // count as a repeat.
    PlayerTestBed fresh(Content::Pack());
    StoreCommands::Register(fresh.Registry);
    const auto result =
        fresh.Execute(ApplyTrustedPurchaseCommand::Create(c.product, true, &c.overrides, c.transaction));
    // An empty error text in the row stands for success, so one field drives both checks.
    EXPECT_EQ(result.successful(), c.error.empty());
    EXPECT_EQ(result.error_message(), c.error);
    const DateTime now = fresh.Time.GameTime();
    EXPECT_EQ(fresh.Player().GetResourceValue(Content::Coins, now, true), c.coins);
    EXPECT_EQ(fresh.Player().GetResourceValue(Content::Gems, now, true), c.gems);
    EXPECT_EQ(fresh.Player().GetCounterValue("purchased_e_iap_coin_pack"), c.purchased);
    EXPECT_EQ(fresh.Record().lifetime_spend_cents(), c.spend);
  }
}

// The transaction id tells a repeated delivery from a new sale. GPA.1 sent twice leaves 100 gems
// and a spend of 999; GPA.2 for the same product then brings the gems to 200.
TEST_F(StoreCommandsTest, ASaleDeliveredAgainGrantsNothingAndStillSucceeds) {
  const auto first = bed.Run(ApplyTrustedPurchaseCommand::Create(Content::GemPack, true, nullptr, "GPA.1"));
  ASSERT_TRUE(first.successful());
  const auto again = bed.Run(ApplyTrustedPurchaseCommand::Create(Content::GemPack, true, nullptr, "GPA.1"));
  EXPECT_TRUE(again.successful()) << "a failure would panic the game on every start";
  EXPECT_EQ(Amount(Content::Gems), 100);
  EXPECT_EQ(bed.Player().GetCounterValue("purchased_e_iap_gem_pack"), 1);
  EXPECT_EQ(bed.Record().lifetime_spend_cents(), 999);
  // The repeat must not add a second entry for the same id either.
  EXPECT_EQ(bed.Record().applied_store_transactions().size(), 1);
  bed.Run(ApplyTrustedPurchaseCommand::Create(Content::GemPack, true, nullptr, "GPA.2"));
  EXPECT_EQ(Amount(Content::Gems), 200) << "another sale of the same product";
}

// Records one intent for each of two products, then grants the first product and expects just its
// intent to go.
TEST_F(StoreCommandsTest, TheGrantTakesTheIntentItAnswersWithIt) {
  game::StorePurchaseIntent intent;
  intent.set_entity_template_id(Content::CoinPack);
  intent.set_product_id("app.test.coins_500");
  bed.Run(RecordPurchaseIntentCommand::Create(intent));
  // Only the template id is replaced, so both intents carry the same product_id and differ by
  // template.
  intent.set_entity_template_id(Content::GemPack);
  bed.Run(RecordPurchaseIntentCommand::Create(intent));
  ASSERT_EQ(bed.Record().store_purchase_intents().size(), 2);
  // The intent was sent without a created_on; the command filled it in from its own time, and the
  // clock has not moved since.
  EXPECT_EQ(game::ToDateTime(bed.Record().store_purchase_intents(0).created_on()), Now());
  bed.Run(ApplyTrustedPurchaseCommand::Create(Content::CoinPack, true, nullptr, "GPA.1"));
  // Guards the index below, which is valid only while an intent is left.
  ASSERT_EQ(bed.Record().store_purchase_intents().size(), 1);
  EXPECT_EQ(bed.Record().store_purchase_intents(0).entity_template_id(), Content::GemPack);
}

// Covers the two ways to drop intents one after the other, on a list that holds the same template
// twice.
TEST_F(StoreCommandsTest, IntentsAreDroppedByTemplateAndByAge) {
  game::StorePurchaseIntent intent;
  // With day 0 as the start, this leaves a coin intent of day 0, a gem intent of day 1 and a coin
  // intent of day 2. The clock then stands at day 3.
  for (std::int32_t product : {Content::CoinPack, Content::GemPack, Content::CoinPack}) {
    intent.set_entity_template_id(product);
    bed.Run(RecordPurchaseIntentCommand::Create(intent));
    bed.Time.Advance(Common::TimeSpan::FromDays(1));
  }
  // No time bound, so only the template counts: the coin intent of day 0 goes and that of day 2
  // stays.
  bed.Run(DropPurchaseIntentsCommand::Create(Content::CoinPack, std::nullopt));
  ASSERT_EQ(bed.Record().store_purchase_intents().size(), 2) << "the oldest of the template only";
  EXPECT_EQ(bed.Record().store_purchase_intents(0).entity_template_id(), Content::GemPack);
  // Template 0 switches the first part off. The bound is day 3 - 1.5 = day 1.5, so the gem intent
  // of day 1 goes and the coin intent of day 2 stays.
  bed.Run(DropPurchaseIntentsCommand::Create(0, Now().AddDays(-1.5)));
  ASSERT_EQ(bed.Record().store_purchase_intents().size(), 1) << "made two days ago";
  EXPECT_EQ(bed.Record().store_purchase_intents(0).entity_template_id(), Content::CoinPack);
}

// The flag must change only the reason reported with each change, not the amounts or their order.
TEST_F(StoreCommandsTest, UnloggedGrantsChangeTheSameResourcesWithoutAReason) {
  const std::vector<game::Grant> overrides{TestResources::ResourceGrant(Content::Coins, 1)};
  for (bool logGrants : {true, false}) {
    SCOPED_TRACE(logGrants);
    PlayerTestBed fresh(Content::Pack());
    StoreCommands::Register(fresh.Registry);
    fresh.Run(ApplyTrustedPurchaseCommand::Create(Content::CoinPack, logGrants, &overrides));
    // Copies the changes that matter, so the count and the indexes below do not depend on reported
    // changes of zero.
    std::vector<FakeAnalytics::Change> changes;  // a change of 0 counts nothing
    for (const auto& change : fresh.Analytics.Changes) {
      if (change.Delta != 0) changes.push_back(change);
    }
    // One change for the product's own grant and one for the override. The size is asserted
    // because both are read by index next.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Delta, 500) << "the product's own grant first";
    EXPECT_EQ(changes[1].Delta, 1);
    for (const auto& change : changes) {
      EXPECT_EQ(change.Context, logGrants ? GrantContextType::IAP : GrantContextType::Unknown);
    }
  }
}

// All steps act on one record, so gems is a running balance: 25 after the first code, the same
// through two repeats in other letter cases, and 50 after the second code.
TEST_F(StoreCommandsTest, APromotionCodeAppliesOnceInAnyLetterCase) {
  // Must exist before the commands run, so that it catches the messages counted at the end.
  Engine::TestLogSink log;
  const std::vector<game::Grant> grants{TestResources::ResourceGrant(Content::Gems, 25)};
  struct Step {
    const char* code;
    bool gratis;
    std::string error;
    std::int32_t gems;
  };
  const std::vector<Step> steps = {
      {"spring24", false, "", 25},
      // A repeat grants nothing and answers OK: a failed command would stop the game.
      {"Spring24", false, "", 25},
      {"SPRING24", true, "", 25},
      {"friend", true, "", 50},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    const auto result = bed.Execute(ApplyTrustedPromotionCodeCommand::Create(step.code, grants, step.gratis));
    EXPECT_EQ(result.error_message(), step.error);
    EXPECT_EQ(Amount(Content::Gems), step.gems);
  }
  // Codes are kept in upper case and in the order applied, and the repeats add no entry.
  EXPECT_EQ(std::vector<std::string>(bed.Record().applied_promotion_codes().begin(),
                                     bed.Record().applied_promotion_codes().end()),
            (std::vector<std::string>{"SPRING24", "FRIEND"}));
  EXPECT_TRUE(bed.Record().gratis_account()) << "only the complimentary code that applied";
  // One message for each of the two repeats, Spring24 and SPRING24.
  EXPECT_EQ(log.Matching("Duplicate promotion code applied!").size(), 2u);
  // The code is passed with an empty list of grants.
  EXPECT_TRUE(bed.Execute(ApplyTrustedPromotionCodeCommand::Create("empty", {})).successful())
      << "a code without grants is still recorded";
}

// The grant is 25 gems. A refused code takes back up to that much: 40 held gives 15, while 10 held
// gives 0 and not -15. A code that was not refused loses only its claim.
TEST_F(StoreCommandsTest, AForgottenVoucherTakesBackWhatARefusedCodeGrantedAsFarAsIsStillHeld) {
  const std::vector<game::Grant> grants{TestResources::ResourceGrant(Content::Gems, 25)};
  const struct {
    const char* name;
    bool refused;
    std::int32_t heldBefore;
    std::int32_t heldAfter;
  } cases[] = {
      {"counted: kept", false, 40, 40},
      {"refused: taken back", true, 40, 15},
      {"refused, partly spent: down to zero", true, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one bed and a failed EXPECT does not end the loop, so a claim left by one row
    // is cleared before the next.
    bed.Record().clear_unclaimed_promotions();
    // The number of applied codes grows with each row, which gives CODE0, CODE1 and CODE2. A
    // reused code would count as a repeat and grant nothing.
    const std::string code = std::string("CODE") + std::to_string(bed.Record().applied_promotion_codes_size());
    ASSERT_TRUE(bed.Execute(ApplyTrustedPromotionCodeCommand::Create(code, grants, false, {"payload", "signature"}))
                    .successful());
    (*bed.Record().mutable_wallet())[Content::Gems] = c.heldBefore;
    // The second pass finds the claim already gone and must still succeed without taking the gems
    // twice. For the row with 40 held, a second deduction would show as 0 in place of 15.
    for (int repeat = 0; repeat < 2; ++repeat) {
      EXPECT_TRUE(bed.Execute(ForgetPromotionClaimCommand::Create(code, c.refused)).successful());
      EXPECT_EQ(Amount(Content::Gems), c.heldAfter) << "once, however often it is sent";
    }
    EXPECT_EQ(bed.Record().unclaimed_promotions_size(), 0);
  }
}

// Spend grows only when a new transaction brings another expiry for a paid period. All steps share
// one record, so records and subscriptionSpend are running totals.
TEST_F(StoreCommandsTest, ActivationCreatesExtendsAndTracksSpendOnlyForPaidPeriods) {
  const DateTime expiry = Now().AddDays(30);
  struct Step {
    const char* name;
    std::int32_t product;
    DateTime expires;
    std::string subscriptionId;
    std::string transaction;
    std::size_t records;
    std::int32_t subscriptionSpend;
  };
  // The monthly price of 799 counts twice, for GPA.1 and GPA.3, which makes 1598. The free trial
  // adds a record but no spend, and the annual one adds 4999 to reach 6597.
  const std::vector<Step> steps = {
      {"a first purchase", Content::Monthly, expiry, "sub-1", "GPA.1", 1, 799},
      {"the same transaction again", Content::Monthly, expiry.AddDays(30), "sub-1", "GPA.1", 1, 799},
      {"an extension with the same expiry", Content::Monthly, expiry, "sub-1", "GPA.2", 1, 799},
      {"an extension with another expiry", Content::Monthly, expiry.AddDays(30), "sub-1", "GPA.3", 1, 1598},
      {"a free trial of another subscription", Content::Weekly, Now().AddDays(7), "sub-2", "GPA.4", 2, 1598},
      {"an id no record has", Content::Annual, Now().AddDays(365), "sub-3", "GPA.5", 3, 6597},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const auto result = bed.Run(
        ActivateSubscriptionCommand::Create(step.product, step.expires, "", step.subscriptionId, step.transaction));
    ASSERT_TRUE(result.successful());
    // The result must carry the subscription even when the transaction was applied before, as in
    // the second step.
    ASSERT_TRUE(result.has_activate_subscription_result());
    EXPECT_EQ(result.activate_subscription_result().subscription().subscription_id(), step.subscriptionId);
    EXPECT_EQ(bed.Record().subscriptions().active_subscriptions().size(), step.records);
    EXPECT_EQ(bed.Record().lifetime_spend_subscription_cents(), step.subscriptionSpend);
  }
  // The monthly record was created first and later subscriptions are added after it, so it is
  // still at index 0.
  const auto& first = bed.Record().subscriptions().active_subscriptions(0);
  // This is the expiry that GPA.3 brought, 60 days from the start.
  EXPECT_EQ(game::ToDateTime(first.expires_on()), expiry.AddDays(30)) << "the transaction applied once";
  EXPECT_EQ(game::ToDateTime(first.first_created()), Now());
}

// The check before the activation shows that the reward comes from the subscription and was not
// due already.
TEST_F(StoreCommandsTest, AFirstActivationMakesARewardDueAtOnce) {
  EXPECT_FALSE(bed.Player().CheckForSubscriberGrants(Now()).has_value());
  bed.Run(ActivateSubscriptionCommand::Create(Content::Monthly, Now().AddDays(30), "", "sub-1", "GPA.1"));
  const auto due = bed.Player().CheckForSubscriberGrants(Now());
  ASSERT_TRUE(due.has_value());
  EXPECT_EQ(due->GrantCount, 1);
}

// The failure must come before any record is made, so the running list is still empty.
TEST_F(StoreCommandsTest, AnActivationOfAProductWithoutAStoreComponentFails) {
  const auto result = bed.Execute(ActivateSubscriptionCommand::Create(Content::NoIap, Now(), "", "", "GPA.1"));
  EXPECT_EQ(result.error_message(), "Provided ET had no IAP 130031");
  EXPECT_EQ(bed.Record().subscriptions().active_subscriptions_size(), 0);
}

// Two subscriptions with different expiries lapse one after the other, each tested one second
// before its expiry and at the expiry itself.
TEST_F(StoreCommandsTest, ALapsedSubscriptionMovesToTheFormerOnesAtItsExactExpirySecond) {
  const DateTime start = Now();
  bed.Run(ActivateSubscriptionCommand::Create(Content::Weekly, start.AddDays(7), "", "sub-w", "GPA.1"));
  bed.Run(ActivateSubscriptionCommand::Create(Content::Monthly, start.AddDays(30), "", "sub-m", "GPA.2"));
  struct Step {
    const char* name;
    DateTime at;
    bool lapses;
    std::vector<std::string> running;
    std::vector<std::string> former;
  };
  // The lists are the state after the command has run at that step. The former ones appear in the
  // order in which they lapsed.
  const std::vector<Step> steps = {
      {"a second before the weekly expiry", start.AddDays(7).AddSeconds(-1), false, {"sub-w", "sub-m"}, {}},
      {"the weekly expiry second itself", start.AddDays(7), true, {"sub-m"}, {"sub-w"}},
      {"a second before the monthly expiry", start.AddDays(30).AddSeconds(-1), false, {"sub-m"}, {"sub-w"}},
      {"the monthly expiry second itself", start.AddDays(30), true, {}, {"sub-w", "sub-m"}},
  };
  // Reduces a list to its ids, so that one comparison checks both members and order.
  auto ids = [](const auto& list) {
    std::vector<std::string> out;
    for (const auto& subscription : list) out.push_back(subscription.subscription_id());
    return out;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Moves the clock by the difference, as the steps hold absolute times: first 7 days less a
    // second, then one second.
    bed.Time.Advance(step.at - Now());
    // Asked before the command runs, since the command moves the lapsed entry out of the list that
    // HasLapsed reads.
    EXPECT_EQ(RetireLapsedSubscriptionsCommand::HasLapsed(bed.Record(), Now()), step.lapses);
    EXPECT_TRUE(bed.Run(RetireLapsedSubscriptionsCommand::Create()).successful());
    EXPECT_EQ(ids(bed.Record().subscriptions().active_subscriptions()), step.running);
    EXPECT_EQ(ids(bed.Record().subscriptions().inactive_subscriptions()), step.former);
    // The record's stored flag and the player's own answer must both follow the running list: true
    // while one subscription is left, false once none is.
    EXPECT_EQ(bed.Record().subscriptions().last_subscription_active(), !step.running.empty());
    EXPECT_EQ(bed.Player().IsSubscriptionActive(), !step.running.empty());
  }
  // With no subscription running, no subscriber reward may be due.
  EXPECT_FALSE(bed.Player().CheckForSubscriberGrants(Now()).has_value());
}

// The same subscription id comes back after its record was retired. It must get a new running
// record, not revive or change the former one.
TEST_F(StoreCommandsTest, ARenewalAfterTheLapseStartsANewRecordAndKeepsTheFormerOne) {
  const DateTime start = Now();
  bed.Run(ActivateSubscriptionCommand::Create(Content::Monthly, start.AddDays(30), "", "sub-1", "GPA.1"));
  // Day 31 is a day past the expiry on day 30, so the command that follows retires the record.
  bed.Time.Advance(Common::TimeSpan::FromDays(31));
  bed.Run(RetireLapsedSubscriptionsCommand::Create());
  ASSERT_EQ(bed.Record().subscriptions().inactive_subscriptions_size(), 1);

  const auto result =
      bed.Run(ActivateSubscriptionCommand::Create(Content::Monthly, start.AddDays(61), "", "sub-1", "GPA.2"));
  ASSERT_TRUE(result.successful());
  const auto& state = bed.Record().subscriptions();
  ASSERT_EQ(state.active_subscriptions_size(), 1);
  EXPECT_EQ(game::ToDateTime(state.active_subscriptions(0).expires_on()), start.AddDays(61));
  // The new record starts on day 31 and does not inherit the first one's creation date.
  EXPECT_EQ(game::ToDateTime(state.active_subscriptions(0).first_created()), Now());
  EXPECT_EQ(game::ToDateTime(state.inactive_subscriptions(0).expires_on()), start.AddDays(30));
  // The renewal counts as a paid period of its own: 2 * 799 = 1598.
  EXPECT_EQ(bed.Record().lifetime_spend_subscription_cents(), 2 * 799);
  EXPECT_TRUE(bed.Player().IsSubscriptionActive());
  EXPECT_TRUE(bed.Player().CheckForSubscriberGrants(Now()).has_value()) << "the new period pays again";

  // Nothing lapsed: the record does not change.
  const std::string before = bed.Record().SerializeAsString();
  // The new expiry on day 61 is still 30 days ahead. Comparing the serialized record covers every
  // field, not just the subscription lists.
  EXPECT_TRUE(bed.Run(RetireLapsedSubscriptionsCommand::Create()).successful());
  EXPECT_EQ(bed.Record().SerializeAsString(), before);
}

// This command answers with success but has no effect on the record, so the test compares the
// serialized record before and after.
TEST_F(StoreCommandsTest, TheTrustedActivationChangesNothing) {
  const std::string before = bed.Record().SerializeAsString();
  const auto result =
      bed.Execute(ActivateTrustedSubscriptionCommand::Create(Content::Monthly, "sub-1", Now().AddDays(30), ""));
  EXPECT_TRUE(result.successful());
  EXPECT_EQ(bed.Record().SerializeAsString(), before);
}

}  // namespace
}  // namespace Vevidu::Game
