/*
 * Runs the store manager against a scripted store and checks what the player, the stats and the
 * store see of it. A test scripts how the store will answer, starts a load, purchase or restore,
 * and steps frames until the returned task completes. It then compares the task's result with the
 * player record, the store's unconfirmed sales and the counted events. A purchase needs a finished
 * Initialize first, and that load counts an event of its own, so tests that compare the whole
 * event list either clear the counts or expect it. Cases that need a fresh player and store build
 * their own test bed instead of using the fixture's.
 */
#include "features/store/AndroidIAPManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/store/testing/StoreTestBed.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/rules/BuildConstants.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
using Platform::Store::InitializationFailureReason;
using Platform::Store::PurchaseFailureReason;
using Platform::Store::PurchaseScript;

// Keeps the order of the templates, so comparing the result with a list also checks the order in
// which the catalogue returns them.
std::vector<std::int32_t> Ids(const std::vector<const game::EntityTemplate*>& templates) {
  std::vector<std::int32_t> ids;
  for (const auto* et : templates) ids.push_back(et->entity_template_id());
  return ids;
}

// Null means either that the property is absent or that it holds another type than T. The pointer
// leads into the given map and is valid only as long as that map's entry.
template <class T>
const T* Property(const StatsProperties& properties, StatsProp prop) {
  const auto found = properties.find(prop);
  return found == properties.end() ? nullptr : std::get_if<T>(&found->second);
}

// Counts the purchase view events by kind next to the test bed. GoogleTest builds a new fixture
// for each test, so both counters start at zero and no player state carries over.
class AndroidIAPManagerTest : public ::testing::Test {
 protected:
  // Looks the entry up anew on each call, so a test sees the values before and after the store's
  // answer. The result of Find is dereferenced unchecked: the id must belong to a template that
  // the catalogue holds.
  const game::IAPStoreFields& Fields(std::int32_t id) {
    return *store.Manager->StoreFields().Find(store.Template(id).components().iap());
  }
  // Lists only sales the store still waits to have confirmed, so an empty list after a purchase
  // means the confirmation went through.
  std::vector<std::string> Ledger() {
    std::vector<std::string> sales;
    for (const auto& sale : store.Store->Ledger().Unconfirmed()) sales.push_back("unconfirmed " + sale.productId);
    return sales;
  }

  // Subscribes before the test body runs, so purchases made or delivered anywhere in the test are
  // counted.
  void SetUp() override {
    store.Bed.ViewEvents.Subscribe(game::ViewEvent::kIapPurchase,
                                   ViewEventCallback(this, &AndroidIAPManagerTest::OnPurchase));
  }
  void OnPurchase(const game::ViewEvent& event) {
    // The conditional picks one of the two counters and the increment applies to it, so an event
    // raises exactly one.
    ++(event.iap_purchase().is_subscription() ? subscriptions : consumables);
  }

  StoreTestBed store;
  int consumables = 0;
  int subscriptions = 0;
};

TEST_F(AndroidIAPManagerTest, TheCatalogueHoldsTheBoundTemplatesAtContentPricesUntilTheStoreAnswers) {
  // An empty script holds no failures, so the first attempt succeeds once frames run.
  store.Store->ScriptInitialization({});
  // Init only starts the load. No frame runs until RunUntil below, so everything checked in
  // between is the state before the store's answer.
  const auto init = store.Manager->Init();
  // Before the store answers.
  ASSERT_FALSE(init.IsCompleted());
  EXPECT_FALSE(store.Manager->HasCompletedLoading());
  EXPECT_EQ(Fields(Content::CoinPack).LocalizedPrice, "$4.99");
  EXPECT_EQ(Fields(Content::CoinPack).LocalCurrency, "USD");
  EXPECT_DOUBLE_EQ(Fields(Content::CoinPack).LocalizedPriceRaw, 4.99);
  // Before the answer this field holds the canonical name. Once the store has answered, the same
  // field reads "app.test.coins_500", as checked further down.
  EXPECT_EQ(Fields(Content::CoinPack).NativeProductId, "e_iap_coin_pack");
  EXPECT_EQ(Fields(Content::Weekly).NativePromotionDuration, 3);

  struct Lookup {
    const char* name;
    std::int32_t id;
    bool listed;
  };
  for (const Lookup& c : std::vector<Lookup>{{"a bound product", Content::CoinPack, true},
                                             {"a second template on one product", Content::CoinPackSale, true},
                                             {"a product bound for another platform only", Content::Unbound, false},
                                             {"a template without a store component", Content::NoIap, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.Manager->GetPurchaseableItem(c.id) != nullptr, c.listed);
  }
  struct Group {
    const char* groupId;
    std::vector<std::int32_t> ids;
  };
  // The expected ids are ordered lists, not sets. A group without templates gives an empty list.
  for (const Group& g : std::vector<Group>{
           {BuildConstants::MainSubscriptionGroupId, {Content::Weekly, Content::Monthly, Content::Annual}},
           {"", {Content::CoinPack, Content::GemPack, Content::CoinPackSale, Content::NoGroup}},
           {"vipsubscription", {}}}) {
    SCOPED_TRACE(g.groupId);
    EXPECT_EQ(Ids(store.Manager->GetPurchaseableSubscriptions(g.groupId)), g.ids);
  }

  // The first frames of this test run here, and with them the store's answer arrives.
  ASSERT_TRUE(store.RunUntil(init));
  EXPECT_TRUE(init.Result());
  EXPECT_TRUE(store.Manager->HasCompletedLoading());
  EXPECT_EQ(store.Events(), std::vector<std::string>{"iap_catalog_loaded"});
  // Two templates on one product: one registration, and both carry its price.
  std::vector<std::string> registered;
  for (const auto& product : store.Store->AllProducts()) registered.push_back(product.definition.id);
  // Six templates are listed above but five products come back: the sale pack shares
  // e_iap_coin_pack, and the product of NoGroup is not among those the store sells.
  EXPECT_EQ(registered, (std::vector<std::string>{"e_iap_coin_pack", "e_iap_gem_pack", "e_iap_vip_weekly",
                                                  "e_iap_vip_monthly", "e_iap_vip_annual"}));
  for (std::int32_t id : {Content::CoinPack, Content::CoinPackSale}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Fields(id).NativeProductId, "app.test.coins_500");
    EXPECT_EQ(Fields(id).LocalizedPrice, "$4.99");
    ASSERT_NE(store.Manager->GetProductByEntityTemplate(id), nullptr);
  }
  // Being in the catalogue and being sold are separate: NoGroup was listed in a group above, yet
  // has no store product, so its price can come only from the content.
  EXPECT_EQ(store.Manager->GetProductByEntityTemplate(Content::NoGroup), nullptr) << "the store does not sell it";
  EXPECT_EQ(Fields(Content::NoGroup).LocalizedPrice, "$0.99") << "keeps the content's price";
}

// The task's result alone does not tell whether products are there: this load ends with true while
// HasCompletedLoading stays false.
TEST_F(AndroidIAPManagerTest, NoProductsAvailableEndsTheLoadTrueWithoutLoading) {
  store.Store->ScriptInitialization({InitializationFailureReason::NoProductsAvailable});
  EXPECT_EQ(store.Initialize(), std::optional<bool>(true));
  EXPECT_FALSE(store.Manager->HasCompletedLoading());
  // Asserted before the first entry is read, since indexing an empty list would be undefined.
  ASSERT_EQ(store.Bed.Stats.Counts.size(), 1u);
  EXPECT_EQ(store.Events(), std::vector<std::string>{"iap_catalog_failed"});
  const auto& properties = store.Bed.Stats.Counts[0].Properties;
  ASSERT_NE(Property<std::string>(properties, StatsProp::error), nullptr);
  EXPECT_EQ(*Property<std::string>(properties, StatsProp::error), "NoProductsAvailable");
}

// Counts the calls the store receives over simulated time, once with the retry experiment on and
// once with it off.
TEST_F(AndroidIAPManagerTest, AFailedLoadIsRetriedSixTimesASecondApartOnlyWithTheExperimentOn) {
  struct Case {
    bool experiment;
    std::size_t attempts;
  };
  for (const Case& c : {Case{true, 6}, Case{false, 1}}) {
    SCOPED_TRACE(c.experiment);
    // A new bed for each case, so the calls of the first case do not count towards the second.
    StoreTestBed bed;
    bed.SetInitRetry(c.experiment);
    // Ten scripted failures are more than the six attempts allowed, so the script cannot run out
    // and let a later attempt succeed.
    bed.Store->ScriptInitialization(std::vector<std::optional<InitializationFailureReason>>(
        10, InitializationFailureReason::PurchasingUnavailable));
    const auto init = bed.Manager->Init();
    std::vector<std::size_t> attemptsBySecond;
    // Ten frames of 0.05 make 0.5 seconds. With attempts at 0, 1, 2 seconds and so on, the samples
    // fall at 0.5, 1.5, 2.5, clear of the moment an attempt starts.
    for (int i = 0; i < 10; ++i) bed.Frame(0.05);  // sampled half-way between attempts
    for (int second = 0; second < 8; ++second) {
      attemptsBySecond.push_back(bed.Store->Calls().size());
      // Twenty frames of 0.05 advance one second to the next sample.
      for (int i = 0; i < 20; ++i) bed.Frame(0.05);
    }
    std::vector<std::size_t> expected;
    // With the experiment on this gives 1, 2, 3, 4, 5, 6, 6, 6, and without it eight times 1. The
    // flat end shows that the attempts stop.
    for (std::size_t second = 0; second < 8; ++second) expected.push_back(std::min(second + 1, c.attempts));
    EXPECT_EQ(attemptsBySecond, expected);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.Result());
    EXPECT_FALSE(bed.Manager->HasCompletedLoading());
    EXPECT_TRUE(bed.Events().empty()) << "only NoProductsAvailable is counted";
  }
}

// Buys the same product once for each failure reason on one shared bed, so a pass also depends on
// the previous one having cleaned up after itself.
TEST_F(AndroidIAPManagerTest, EachStoreFailureEndsThePurchaseWithItsReasonAndTwoEvents) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  const std::vector<PurchaseFailureReason> reasons = {
      PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
      PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
      PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
      PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown,
  };
  for (PurchaseFailureReason reason : reasons) {
    const std::string name(Platform::Store::Name(reason));
    SCOPED_TRACE(name);
    // The event list is compared as a whole below. Clearing drops the catalogue event in the first
    // pass and the previous purchase's events in the later ones.
    store.Bed.Stats.Counts.clear();
    store.Store->ScriptPurchase("e_iap_gem_pack", PurchaseScript::Failure(reason, 0.5));
    const auto purchase = store.Manager->PurchaseConsumable(store.Template(Content::GemPack), "shop", nullptr);
    ASSERT_TRUE(store.RunUntil(purchase));
    EXPECT_FALSE(purchase.Result().Successful);
    EXPECT_EQ(purchase.Result().ErrorReason, std::optional<std::string>(name));
    EXPECT_EQ(store.Events(), (std::vector<std::string>{"iap_transaction_initiated", "iap_transaction_failed"}));
    const auto& failed = store.Bed.Stats.Counts.back().Properties;
    EXPECT_EQ(*Property<std::string>(failed, StatsProp::tx_error), name);
    // The code is -1 for every reason in the list, so only the tx_error text tells the failures
    // apart.
    EXPECT_EQ(*Property<std::int32_t>(failed, StatsProp::tx_error_code), -1);
    EXPECT_EQ(*Property<std::string>(failed, StatsProp::trigger), "shop");
    // Scripts and store calls use the canonical name e_iap_gem_pack, while the event carries the
    // store's own product id.
    EXPECT_EQ(*Property<std::string>(failed, StatsProp::product_id), "app.test.gems_100");
    // A refused purchase has no transaction, so the id is left out of the event.
    EXPECT_EQ(Property<std::string>(failed, StatsProp::tx_id), nullptr);
    // The record is read one frame after the task has ended, so this does not promise that the
    // intent is already gone when the caller hears of the failure.
    store.Frame();
    EXPECT_TRUE(store.Bed.Record().store_purchase_intents().empty()) << "a refused purchase leaves no intent";
    // A request left pending here would make the next pass fail with ExistingPurchasePending
    // instead of its scripted reason.
    EXPECT_FALSE(store.Manager->HasPendingRequest("app.test.gems_100"));
  }
  // Checked once after all eight failures: none of them granted gems or raised a purchase event.
  EXPECT_EQ(store.Amount(Content::Gems), 0);
  EXPECT_EQ(consumables, 0);
}

TEST_F(AndroidIAPManagerTest, AProductTheStoreDoesNotSellCountsOnlyItsOwnEvent) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  // Taken after the load, whose own calls are already in the list, so any growth would come from
  // the purchase.
  const auto calls = store.Store->Calls().size();
  const auto purchase = store.Manager->PurchaseConsumable(store.Template(Content::NoGroup), "shop", nullptr);
  // No frame has run since the call, so the task must have been completed inside it.
  ASSERT_TRUE(purchase.IsCompleted()) << "answered at once";
  EXPECT_EQ(purchase.Result().ErrorReason, std::optional<std::string>("iap_transaction_failed_no_mapping"));
  // The counts were not cleared, so the load's event comes first. No iap_transaction_initiated
  // appears, because the purchase is turned down before it starts.
  EXPECT_EQ(store.Events(), (std::vector<std::string>{"iap_catalog_loaded", "iap_transaction_failed_no_mapping"}));
  EXPECT_EQ(store.Store->Calls().size(), calls) << "the store is not asked";
  EXPECT_FALSE(store.Manager->HasPendingRequest("app.test.tip_jar"));
  EXPECT_TRUE(store.Bed.Record().store_purchase_intents().empty());
}

// Follows one sale through its whole course: intent kept, goods granted, transaction recorded,
// sale confirmed with the store.
TEST_F(AndroidIAPManagerTest, ASaleIsGrantedSavedAndOnlyThenConfirmed) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  store.Bed.Stats.Counts.clear();
  store.Store->ScriptPurchase("e_iap_coin_pack", PurchaseScript::Success(0.5));
  // One extra grant of 40 gems. The vector is passed by pointer and stays alive until the test
  // ends, past the end of the purchase.
  const std::vector<game::Grant> piggy{[] {
    game::Grant grant;
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(Content::Gems);
    grant.set_grant_amount(40);
    return grant;
  }()};
  const auto purchase = store.Manager->PurchaseConsumable(store.Template(Content::CoinPack), "piggy_bank", &piggy);
  // A single frame is enough to put the intent on the record, while the store's scripted answer is
  // still to come.
  store.Frame();
  ASSERT_EQ(store.Bed.Record().store_purchase_intents().size(), 1) << "kept before the store is asked";
  EXPECT_EQ(store.Bed.Record().store_purchase_intents(0).override_grants_size(), 1);
  ASSERT_TRUE(store.RunUntil(purchase));
  EXPECT_TRUE(purchase.Result().Successful);
  EXPECT_EQ(purchase.Result().ErrorReason, std::nullopt);
  // The 500 coins are the product's own grant and the 40 gems come from the override, so an
  // override adds to the product's goods and does not replace them.
  EXPECT_EQ(store.Amount(Content::Coins), 500);
  EXPECT_EQ(store.Amount(Content::Gems), 40) << "the override grants after the product's own";
  EXPECT_TRUE(store.Bed.Record().store_purchase_intents().empty());
  EXPECT_EQ(store.Bed.Record().applied_store_transactions_size(), 1);
  EXPECT_TRUE(Ledger().empty()) << "confirmed";
  EXPECT_EQ(store.Events(), (std::vector<std::string>{"iap_transaction_initiated", "iap_transaction_completed"}));
  const auto& completed = store.Bed.Stats.Counts.back().Properties;
  // The event, the record's applied transactions and the final confirmation must all name the same
  // transaction.
  EXPECT_EQ(*Property<std::string>(completed, StatsProp::tx_id), store.Bed.Record().applied_store_transactions(0));
  EXPECT_DOUBLE_EQ(*Property<double>(completed, StatsProp::local_price), 4.99);
  EXPECT_EQ(*Property<std::string>(completed, StatsProp::local_currency), "USD");
  ASSERT_EQ(store.Bed.Analytics.Revenues.size(), 1u);
  // Revenue is reported under the canonical product name, not under the store's own id.
  EXPECT_EQ(store.Bed.Analytics.Revenues[0].ProductId, "e_iap_coin_pack");
  EXPECT_DOUBLE_EQ(store.Bed.Analytics.Revenues[0].Amount, 4.99);
  EXPECT_EQ(consumables, 1);
  // The confirmation came after the save: the record on disk holds the grant.
  const auto calls = store.Store->Calls();
  // The confirmation must be the very last call the store received, and for the transaction
  // already listed as applied.
  EXPECT_EQ(calls.back(), "ConfirmPendingPurchase " + store.Bed.Record().applied_store_transactions(0));
}

// Two templates sell one store product, so the product id alone cannot tell which goods are due.
// The manager has to remember the template that was asked for.
TEST_F(AndroidIAPManagerTest, ASharedProductIsBoughtUnderItsCanonicalNameWithTheGoodsOfTheTemplateBought) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  const auto purchase = store.Manager->PurchaseConsumable(store.Template(Content::CoinPackSale), "lto_dialog", nullptr);
  ASSERT_TRUE(store.RunUntil(purchase));
  EXPECT_TRUE(purchase.Result().Successful);
  const auto& calls = store.Store->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "InitiatePurchase e_iap_coin_pack"), calls.end());
  // 800 coins are the sale template's goods; the plain coin pack on the same product would have
  // given 500.
  EXPECT_EQ(store.Amount(Content::Coins), 800);
  // The counters go by template, not by store product, so a sale purchase leaves the plain pack's
  // counter at zero.
  EXPECT_EQ(store.Bed.Player().GetCounterValue("purchased_e_iap_coin_pack_sale"), 1);
  EXPECT_EQ(store.Bed.Player().GetCounterValue("purchased_e_iap_coin_pack"), 0);
}

TEST_F(AndroidIAPManagerTest, AGrantThatCannotRunAddsAThirdEventAndLeavesTheSaleWithTheStore) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  store.Bed.Stats.Counts.clear();
  store.Store->ScriptPurchase("e_iap_gem_pack", PurchaseScript::Success(1));
  const auto purchase = store.Manager->PurchaseConsumable(store.Template(Content::GemPack), "shop", nullptr);
  // Five frames let the purchase get under way but not finish, so the stop below hits it between
  // the request and the grant.
  for (int i = 0; i < 5; ++i) store.Frame();
  store.Bed.Manager().Stop();  // the pipeline stopped (a panic) while the store sells
  ASSERT_TRUE(store.RunUntil(purchase));
  EXPECT_EQ(purchase.Result().ErrorReason, std::optional<std::string>("GrantFailed"));
  // Completed and failed both appear: the first reports that the store sold the product, the
  // second that the goods could not be granted.
  EXPECT_EQ(store.Events(), (std::vector<std::string>{"iap_transaction_initiated", "iap_transaction_completed",
                                                      "iap_transaction_failed"}));
  const auto& failed = store.Bed.Stats.Counts.back().Properties;
  EXPECT_EQ(*Property<std::string>(failed, StatsProp::tx_error), "GrantFailed");
  // Unlike a purchase the store refused, this one has a transaction, so the failure event can name
  // it.
  EXPECT_NE(Property<std::string>(failed, StatsProp::tx_id), nullptr);
  // The sale must stay unconfirmed, because confirming it would close a purchase whose goods the
  // player never received.
  EXPECT_EQ(Ledger(), std::vector<std::string>{"unconfirmed e_iap_gem_pack"});
}

TEST_F(AndroidIAPManagerTest, ASecondPurchaseOfAPendingProductIsRefusedAndTheFirstStillEnds) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  // The deferred purchase stays pending for a while and then completes, which leaves room for a
  // second request in between.
  store.Store->ScriptPurchase("e_iap_gem_pack",
                              PurchaseScript::Deferred(PurchaseScript::DeferredEnd::Completes, 0.2, 3));
  const auto first = store.Manager->PurchaseConsumable(store.Template(Content::GemPack), "shop", nullptr);
  for (int i = 0; i < 10; ++i) store.Frame();
  const auto second = store.Manager->PurchaseConsumable(store.Template(Content::GemPack), "shop", nullptr);
  ASSERT_TRUE(second.IsCompleted()) << "refused at once";
  EXPECT_EQ(second.Result().ErrorReason, std::optional<std::string>("ExistingPurchasePending"));
  ASSERT_TRUE(store.RunUntil(first));
  EXPECT_TRUE(first.Result().Successful);
  // 100 gems, not 200: the refused request granted nothing and did not disturb the first.
  EXPECT_EQ(store.Amount(Content::Gems), 100);
}

// Covers sales that arrive with no purchase call waiting for them: one made outside the game, a
// repeated delivery and a renewal.
TEST_F(AndroidIAPManagerTest, SalesWithoutARequestAreGrantedOnceAndRenewalsExtendTheSameRecord) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  // Bought outside the game: granted once, from the product's canonical template.
  store.Store->DeliverOutsideSale("e_iap_coin_pack");
  // There is no task to wait for, so a few frames are run to let the sale be granted and
  // confirmed.
  for (int i = 0; i < 5; ++i) store.Frame();
  // 500 coins show that the canonical template was used; the sale template on the same product
  // would have given 800.
  EXPECT_EQ(store.Amount(Content::Coins), 500);
  EXPECT_TRUE(Ledger().empty());
  EXPECT_EQ(consumables, 1);

  const auto bought = store.Manager->PurchaseSubscription(store.Template(Content::Monthly), "renew_subscription");
  ASSERT_TRUE(store.RunUntil(bought));
  ASSERT_TRUE(bought.Result());
  const std::int32_t spend = store.Bed.Record().lifetime_spend_subscription_cents();
  // Both values are copies, taken before the restores so that later changes to the record can be
  // measured against them.
  const auto expiry = store.Bed.Record().subscriptions().active_subscriptions(0).expires_on();
  EXPECT_FALSE(store.Bed.Record().subscriptions().active_subscriptions(0).subscription_id().empty())
      << "the store's subscription id, so renewals find it";

  // A restore delivers the applied transaction again: nothing changes.
  const auto restored = store.Manager->RecoverPurchases();
  ASSERT_TRUE(store.RunUntil(restored));
  EXPECT_TRUE(restored.Result());
  for (int i = 0; i < 5; ++i) store.Frame();
  EXPECT_EQ(store.Bed.Record().subscriptions().active_subscriptions_size(), 1);
  EXPECT_EQ(store.Bed.Record().lifetime_spend_subscription_cents(), spend);
  EXPECT_EQ(store.Amount(Content::Coins), 500);

  // A month on the store renews; the renewal extends the same record.
  store.Bed.Time.Advance(Common::TimeSpan::FromDays(31));
  const auto renewed = store.Manager->RecoverPurchases();
  ASSERT_TRUE(store.RunUntil(renewed));
  for (int i = 0; i < 5; ++i) store.Frame();
  ASSERT_EQ(store.Bed.Record().subscriptions().active_subscriptions_size(), 1);
  const auto& record = store.Bed.Record().subscriptions().active_subscriptions(0);
  // The new period starts at the old expiry and not at the day of the restore: 30 times 86400 adds
  // 2,592,000 seconds, although 31 days have passed.
  EXPECT_EQ(record.expires_on().seconds(), expiry.seconds() + std::int64_t{30} * 86400);
  // Exactly one renewal is added, at 799 cents. The repeated delivery before it left the total
  // unchanged.
  EXPECT_EQ(store.Bed.Record().lifetime_spend_subscription_cents(), spend + 799);
  EXPECT_TRUE(Ledger().empty());
  EXPECT_EQ(subscriptions, 2) << "the purchase and the renewal";
}

TEST_F(AndroidIAPManagerTest, ACancelledSubscriptionLapsesAtItsExpiryAndItsRewardsStop) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  const auto bought = store.Manager->PurchaseSubscription(store.Template(Content::Monthly), "renew_subscription");
  ASSERT_TRUE(store.RunUntil(bought));
  ASSERT_TRUE(bought.Result());
  // Copied into a string because the record is later moved out of the active list, and the id is
  // needed at the end to recognise it.
  const std::string id = store.Bed.Record().subscriptions().active_subscriptions(0).subscription_id();
  ASSERT_TRUE(store.Store->CancelSubscription(id));
  Player& player = store.Bed.Player();
  struct Step {
    const char* name;
    double days;  // since the purchase
    bool active;
  };
  double passed = 0;
  // The steps at 29.9 and 30.1 days enclose the end of the 30-day period, so cancelling alone must
  // not end the subscription early.
  for (const Step& step : {Step{"a day in", 1, true}, Step{"just before the expiry", 29.9, true},
                           Step{"after the expiry", 30.1, false}, Step{"a month later", 60, false}}) {
    SCOPED_TRACE(step.name);
    // Days are counted from the purchase but the clock moves by differences: 1, then 28.9, then
    // 0.2, then 29.9.
    store.Bed.Time.Advance(Common::TimeSpan::FromDays(step.days - passed));
    passed = step.days;
    const auto restored = store.Manager->RecoverPurchases();  // the store renews nothing it cancelled
    ASSERT_TRUE(store.RunUntil(restored));
    EXPECT_EQ(player.IsSubscriptionActive(), step.active);
    // Rewards must follow the subscription's state at each step, so they are checked together with
    // it.
    EXPECT_EQ(player.CheckForSubscriberGrants(store.Bed.Time.GameTime()).has_value(), step.active);
  }
  EXPECT_EQ(store.Bed.Record().subscriptions().active_subscriptions_size(), 0) << "the restore's check retired it";
  ASSERT_EQ(store.Bed.Record().subscriptions().inactive_subscriptions_size(), 1);
  EXPECT_EQ(store.Bed.Record().subscriptions().inactive_subscriptions(0).subscription_id(), id);
}

// The time passes before the restart, so the new session has to find out by itself whether the
// subscription was renewed or has lapsed.
TEST_F(AndroidIAPManagerTest, AtTheNextStartARenewalKeepsTheRecordRunningAndALapseRetiresIt) {
  struct Case {
    const char* name;
    bool cancelled;
    int running;
    int former;
  };
  for (const Case& c : {Case{"renewed while the game was closed", false, 1, 0}, Case{"lapsed", true, 0, 1}}) {
    SCOPED_TRACE(c.name);
    StoreTestBed bed;
    ASSERT_EQ(bed.Initialize(), std::optional<bool>(true));
    const auto bought = bed.Manager->PurchaseSubscription(bed.Template(Content::Monthly), "renew_subscription");
    ASSERT_TRUE(bed.RunUntil(bought));
    ASSERT_TRUE(bought.Result());
    // Read before the restart as a plain number, so it does not depend on the old record.
    const auto expiry = bed.Bed.Record().subscriptions().active_subscriptions(0).expires_on().seconds();
    if (c.cancelled) {
      ASSERT_TRUE(
          bed.Store->CancelSubscription(bed.Bed.Record().subscriptions().active_subscriptions(0).subscription_id()));
    }
    bed.Bed.Time.Advance(Common::TimeSpan::FromDays(31));
    bed.Restart();
    ASSERT_EQ(bed.Initialize(), std::optional<bool>(true));
    for (int i = 0; i < 60; ++i) bed.Frame();  // the check waits for the redelivered sales
    const auto& state = bed.Bed.Record().subscriptions();
    EXPECT_EQ(state.active_subscriptions_size(), c.running);
    EXPECT_EQ(state.inactive_subscriptions_size(), c.former);
    if (c.running == 1) {
      // The record is extended by one 30-day period from its old expiry, just as when a restore
      // delivers the renewal.
      EXPECT_EQ(state.active_subscriptions(0).expires_on().seconds(), expiry + std::int64_t{30} * 86400);
    }
    EXPECT_EQ(bed.Bed.Player().IsSubscriptionActive(), c.running == 1);
  }
}

TEST_F(AndroidIAPManagerTest, ASubscriptionExpiresItsPeriodAfterThePurchase) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  store.Bed.Stats.Counts.clear();
  // Taken before the purchase and compared exactly below, with no tolerance for time spent buying.
  const Common::DateTime t = store.Bed.Time.GameTime();
  const auto bought = store.Manager->PurchaseSubscription(store.Template(Content::Weekly), "subscription_signup_slim");
  ASSERT_TRUE(store.RunUntil(bought));
  ASSERT_TRUE(bought.Result());
  const auto& record = store.Bed.Record().subscriptions().active_subscriptions(0);
  // A weekly purchase ends after 7 days. The three free days reported to analytics are not added,
  // or it would end after 10.
  EXPECT_EQ(game::ToDateTime(record.expires_on()), t.AddDays(7));
  EXPECT_EQ(store.Events(),
            (std::vector<std::string>{"subscription_transaction_initiated", "subscription_transaction_completed"}));
  ASSERT_EQ(store.Bed.Analytics.SubscriptionsBegun.size(), 1u);
  EXPECT_EQ(store.Bed.Analytics.SubscriptionsBegun[0].FreeDays, 3);
  EXPECT_EQ(subscriptions, 1);
  EXPECT_EQ(consumables, 0);
}

TEST_F(AndroidIAPManagerTest, ACancelledSubscriptionEnqueuesNoCommand) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  store.Bed.Stats.Counts.clear();
  store.Store->ScriptPurchase("e_iap_vip_weekly", PurchaseScript::Cancel(0.5));
  const auto bought = store.Manager->PurchaseSubscription(store.Template(Content::Weekly), "subscription_signup_multi");
  ASSERT_TRUE(store.RunUntil(bought));
  // A subscription purchase answers with a bare bool, so the reason for the failure shows only in
  // the event checked below.
  EXPECT_FALSE(bought.Result());
  EXPECT_EQ(store.Events(),
            (std::vector<std::string>{"subscription_transaction_initiated", "subscription_transaction_failed"}));
  EXPECT_EQ(*Property<std::string>(store.Bed.Stats.Counts.back().Properties, StatsProp::tx_error), "UserCancelled");
  EXPECT_EQ(store.Bed.Record().subscriptions().active_subscriptions_size(), 0);
  EXPECT_EQ(subscriptions, 0);
}

TEST_F(AndroidIAPManagerTest, RestoreBeforeTheStoreLoadedOrOnAFailingStoreAnswersFalse) {
  // Called before Initialize and without a frame in between: the answer must be ready at once
  // instead of waiting for a load.
  const auto early = store.Manager->RecoverPurchases();
  ASSERT_TRUE(early.IsCompleted());
  EXPECT_FALSE(early.Result());
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  store.Store->ScriptRestoreFailure("The store's service is unavailable");
  const auto failed = store.Manager->RecoverPurchases();
  ASSERT_TRUE(store.RunUntil(failed));
  EXPECT_FALSE(failed.Result());
}

// The manager goes (as a restart drops it with its store) after `frames`
// frames of a purchase; the purchase's own commands and saves then finish.
struct Interrupted {
  bool endedFirst = false;  // the purchase had ended before the manager went
  bool heard = false;       // its awaiter heard an end after the manager went
  bool sold = false;        // and that end was a sale
};

// Builds a bed of its own, starts a purchase, runs at most the given number of frames and then
// destroys the manager. If the purchase ends within those frames, it returns at once with the
// manager untouched.
Interrupted ManagerGoesDuringAPurchase(int frames, bool subscription) {
  StoreTestBed store;
  Interrupted outcome;
  // A failed load returns the default outcome, whose unset heard flag makes the calling test fail.
  if (store.Initialize() != std::optional<bool>(true)) return outcome;
  const std::string product = subscription ? "e_iap_vip_weekly" : "e_iap_coin_pack";
  store.Store->ScriptPurchase(product, PurchaseScript::Success(0.2));
  // The two kinds of purchase return different task types. Only the one that matches the flag is
  // started, and the other must not be asked for its result.
  Engine::Task<bool> bought;
  Engine::Task<PurchaseResult> consumable;
  if (subscription) {
    bought = store.Manager->PurchaseSubscription(store.Template(Content::Weekly), "shop");
  } else {
    consumable = store.Manager->PurchaseConsumable(store.Template(Content::CoinPack), "shop", nullptr);
  }
  const auto ended = [&] { return subscription ? bought.IsCompleted() : consumable.IsCompleted(); };
  for (int i = 0; i < frames && !ended(); ++i) store.Frame();
  outcome.endedFirst = ended();
  if (outcome.endedFirst) return outcome;
  // The locator is cleared first so that it cannot hand out a destroyed manager during the frames
  // below. The manager then goes before the store.
  ServiceLocator::SetIapManager(nullptr);
  store.Manager.reset();
  store.Store.reset();
  // The frames go on without a manager, so commands and saves already under way can finish before
  // the task is looked at.
  for (int i = 0; i < 40; ++i) store.Frame();
  outcome.heard = ended();
  // The result is read only when the task has completed, so a caller left waiting shows up as not
  // heard.
  if (outcome.heard) outcome.sold = subscription ? bought.Result() : consumable.Result().Successful;
  return outcome;
}

TEST(AndroidIAPManagerGoneTest, TheManagerGoingAtAnyWaitOfAPurchaseEndsItQuietlyForItsCaller) {
  for (const bool subscription : {false, true}) {
    int interrupted = 0;
    // Each run lets the purchase get one frame further before the manager goes. The sweep stops at
    // the first run in which the purchase ends by itself; 100 is only an upper limit.
    for (int frames = 0; frames < 100; ++frames) {
      SCOPED_TRACE((subscription ? "subscription after " : "consumable after ") + std::to_string(frames) + " frames");
      const Interrupted outcome = ManagerGoesDuringAPurchase(frames, subscription);
      if (outcome.endedFirst) break;
      ++interrupted;
      EXPECT_TRUE(outcome.heard) << "a caller awaiting the purchase is left hanging";
      EXPECT_FALSE(outcome.sold);
    }
    // Without this check the test would pass with nothing examined if the purchase ended in the
    // very first run.
    EXPECT_GE(interrupted, 5) << "the purchase ended before the manager could go mid-way";
  }
}

}  // namespace
}  // namespace Vevidu::Game
