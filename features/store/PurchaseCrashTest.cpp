// A store purchase whose process is killed at any step must end, after a
// restart on the same saves and store ledger, with the goods granted exactly
// once and the sale confirmed once, or, when the store was never asked, with
// nothing granted and the intent dropped at its bound. The child process is
// killed with SIGKILL at each step: the store's callbacks and calls pass
// through a relay that stops the process where the step says. The
// progressive offer's paid step and a limited-time offer's sale go through
// the same kills.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/lto/LTOManager.h"
#include "features/store/piggybank/PiggyBankCommands.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "features/store/testing/StoreTestBed.h"
#include "features/store/testing/StoreTestContent.h"
#include "platform/store/IExtensionProvider.h"
#include "platform/store/IStoreController.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
namespace Store = Platform::Store;

enum class KillPoint {
  AfterSaleBeforeGameHears,     // (a)
  AfterProcessBeforeCommand,    // (b)
  AfterCommandBeforeSave,       // (c)
  AfterSaveBeforeConfirmation,  // (d)
  AfterConfirmation,            // (e)
  AfterIntentBeforeStoreAsked,  // (f)
};

[[noreturn]] void Kill() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(99);  // not reached
}

// Stands between the store and the manager, both ways, and kills the process at its point.
class KillingRelay : public Store::IStoreListener, public Store::IStoreController {
 public:
  // `onSale` runs as the sale arrives, before the manager hears of it.
  KillingRelay(AndroidIAPManager& manager, KillPoint point, std::function<void()> onSale)
      : manager_(manager), point_(point), onSale_(std::move(onSale)) {}

  void OnInitialized(Store::IStoreController& controller, Store::IExtensionProvider& extensions) override {
    store_ = &controller;
    manager_.OnInitialized(*this, extensions);
  }
  void OnInitializeFailed(Store::InitializationFailureReason reason) override { manager_.OnInitializeFailed(reason); }
  void OnInitializeFailed(Store::InitializationFailureReason reason, const std::string& message) override {
    manager_.OnInitializeFailed(reason, message);
  }
  Store::ProcessingResult ProcessPurchase(const Store::PurchaseEvent& event) override {
    if (point_ == KillPoint::AfterSaleBeforeGameHears) Kill();
    onSale_();
    const auto answer = manager_.ProcessPurchase(event);
    if (point_ == KillPoint::AfterProcessBeforeCommand) Kill();
    return answer;
  }
  void OnPurchaseFailed(const Store::Product& product, const Store::PurchaseFailureDescription& failure) override {
    manager_.OnPurchaseFailed(product, failure);
  }
  void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) override {
    manager_.OnPurchaseFailed(product, reason);
  }

  std::vector<Store::Product> AllProducts() override { return store_->AllProducts(); }
  void InitiatePurchase(const std::string& productId) override {
    if (point_ == KillPoint::AfterIntentBeforeStoreAsked) Kill();
    store_->InitiatePurchase(productId);
  }
  void ConfirmPendingPurchase(const Store::Product& product) override {
    if (point_ == KillPoint::AfterSaveBeforeConfirmation) Kill();
    store_->ConfirmPendingPurchase(product);
    if (point_ == KillPoint::AfterConfirmation) Kill();
  }

 private:
  AndroidIAPManager& manager_;
  KillPoint point_;
  std::function<void()> onSale_;
  Store::IStoreController* store_ = nullptr;
};

enum class Kind { Consumable, WithOverrides, Subscription };

struct Case {
  const char* name;
  KillPoint point;
  Kind kind;
};

// Runs `buy` in a child process, which its kill point ends; true when it was killed.
bool RunAndDie(StoreTestBed& store, const std::function<void()>& buy) {
  store.Bed.Manager().WaitForSaves();  // a child is forked with no save in flight
  const pid_t child = ::fork();
  if (child == 0) {
    Engine::Logger::EnableConsole(false);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    buy();
    ::_exit(3);  // the kill point was never reached
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const std::vector<std::pair<const char*, KillPoint>>& KillPoints() {
  static const std::vector<std::pair<const char*, KillPoint>> points = {
      {"a_AfterSale", KillPoint::AfterSaleBeforeGameHears},
      {"b_AfterProcessPurchase", KillPoint::AfterProcessBeforeCommand},
      {"c_AfterCommand", KillPoint::AfterCommandBeforeSave},
      {"d_AfterSave", KillPoint::AfterSaveBeforeConfirmation},
      {"e_AfterConfirmation", KillPoint::AfterConfirmation},
      {"f_AfterIntent", KillPoint::AfterIntentBeforeStoreAsked},
  };
  return points;
}

class PurchaseCrashTest : public ::testing::TestWithParam<Case> {
 protected:
  bool BuyAndDie() {
    return RunAndDie(store, [this] { RunChild(); });
  }

  void RunChild() {
    // Time passes on the device, so its saves are newer than the cloud copy
    // the parent keeps in memory (the child's uploads die with it).
    store.Bed.Time.Advance(Common::TimeSpan::FromMinutes(1));
    KillingRelay relay(*store.Manager, GetParam().point, [this] {
      // The save that would follow the command never reaches the disk.
      if (GetParam().point == KillPoint::AfterCommandBeforeSave) store.Bed.Manager().SetPersistenceEnabled(false);
    });
    store.Store->Initialize(relay, store.Manager->Catalog().Registrations(AndroidIAPManager::StoreName));
    for (int i = 0; i < 5; ++i) store.Frame();
    const auto& et = store.Template(Product());
    const std::vector<game::Grant> overrides{TestResources::ResourceGrant(Content::Gems, 40)};
    if (GetParam().kind == Kind::Subscription) {
      auto bought = store.Manager->PurchaseSubscription(et, "renew_subscription");
      store.RunUntil(bought, 20);
    } else {
      auto bought = store.Manager->PurchaseConsumable(et, "piggy_bank",
                                                      GetParam().kind == Kind::WithOverrides ? &overrides : nullptr);
      store.RunUntil(bought, 20);
    }
    if (GetParam().point == KillPoint::AfterCommandBeforeSave) Kill();
    for (int i = 0; i < 20; ++i) store.Frame();
  }

  std::int32_t Product() const { return GetParam().kind == Kind::Subscription ? Content::Monthly : Content::CoinPack; }

  StoreTestBed store;
};

TEST_P(PurchaseCrashTest, AfterARestartTheGoodsAndTheSaleCountExactlyOnce) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  ASSERT_TRUE(BuyAndDie()) << "the child was not killed at its point";

  const bool storeAsked = GetParam().point != KillPoint::AfterIntentBeforeStoreAsked;
  store.Restart();
  if (!storeAsked) store.Bed.Time.Advance(Common::TimeSpan::FromDays(AndroidIAPManager::IntentLifetimeDays + 1));
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  for (int i = 0; i < 20; ++i) store.Frame();

  const game::Player& record = store.Bed.Record();
  const int granted = storeAsked ? 1 : 0;
  EXPECT_TRUE(record.store_purchase_intents().empty()) << "granted, or dropped at its bound";
  EXPECT_TRUE(store.Store->Ledger().Unconfirmed().empty());
  ASSERT_EQ(record.applied_store_transactions_size(), granted);
  if (granted == 1) {
    const auto sale = store.Store->Ledger().FindSale(record.applied_store_transactions(0));
    ASSERT_TRUE(sale.has_value());
    EXPECT_TRUE(sale->confirmed);
  }
  if (GetParam().kind == Kind::Subscription) {
    EXPECT_EQ(record.subscriptions().active_subscriptions_size(), granted);
    EXPECT_EQ(record.lifetime_spend_subscription_cents(), granted * 799);
  } else {
    EXPECT_EQ(store.Amount(Content::Coins), granted * 500);
    EXPECT_EQ(store.Amount(Content::Gems), GetParam().kind == Kind::WithOverrides ? granted * 40 : 0)
        << "the override grants come back from the intent";
    EXPECT_EQ(store.Bed.Player().GetCounterValue("purchased_e_iap_coin_pack"), granted);
    EXPECT_EQ(record.lifetime_spend_cents(), granted * 499);
  }

  // A second run changes nothing more.
  store.Restart();
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  for (int i = 0; i < 20; ++i) store.Frame();
  EXPECT_EQ(store.Bed.Record().applied_store_transactions_size(), granted);
  if (GetParam().kind != Kind::Subscription) {
    EXPECT_EQ(store.Amount(Content::Coins), granted * 500);
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const auto& [name, point] : KillPoints()) {
    for (Kind kind : {Kind::Consumable, Kind::WithOverrides, Kind::Subscription}) cases.push_back({name, point, kind});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const char* kinds[] = {"Consumable", "WithOverrides", "Subscription"};
  return std::string(info.param.name) + "_" + kinds[static_cast<int>(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PurchaseCrashTest, ::testing::ValuesIn(Cases()), CaseName);

// The piggy bank sold through the store and killed at each step: after a
// restart its goods were granted once and the bank emptied with them, or,
// when the store was never asked, the bank is as full as before.
class PiggyBankCrashTest : public ::testing::TestWithParam<std::pair<const char*, KillPoint>> {
 protected:
  PiggyBankCrashTest() : ui(Engine::HarnessConfig{}), store({}, Content::OffersPack()) {}

  void Frame() {
    ui.Harness.Frame();
    store.Frame();
  }
  void RunChild() {
    store.Bed.Time.Advance(Common::TimeSpan::FromMinutes(1));
    const KillPoint point = GetParam().second;
    KillingRelay relay(*store.Manager, point, [this, point] {
      if (point == KillPoint::AfterCommandBeforeSave) store.Bed.Manager().SetPersistenceEnabled(false);
    });
    store.Store->Initialize(relay, store.Manager->Catalog().Registrations(AndroidIAPManager::StoreName));
    for (int i = 0; i < 5; ++i) Frame();
    auto bought = bank.Purchase();
    for (int i = 0; i < 600 && !bought.IsCompleted(); ++i) Frame();
    if (point == KillPoint::AfterCommandBeforeSave) Kill();
    for (int i = 0; i < 20; ++i) Frame();
  }
  void RestartAndSettle() {
    store.Restart();
    if (GetParam().second == KillPoint::AfterIntentBeforeStoreAsked)
      store.Bed.Time.Advance(Common::TimeSpan::FromDays(AndroidIAPManager::IntentLifetimeDays + 1));
    ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
    for (int i = 0; i < 20; ++i) Frame();
  }

  UiTestBed ui;
  StoreTestBed store;
  PiggyBankManager bank;
};

TEST_P(PiggyBankCrashTest, TheBankIsSoldOnceAndEmptiedWithItsGoods) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  ASSERT_TRUE(store.Bed.Run(FillPiggyBankCommand::Create(1500)).successful());
  ASSERT_TRUE(RunAndDie(store, [this] { RunChild(); })) << "the child was not killed at its point";

  const bool storeAsked = GetParam().second != KillPoint::AfterIntentBeforeStoreAsked;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the first run after the kill" : "a second run");
    RestartAndSettle();
    const game::Player& record = store.Bed.Record();
    EXPECT_TRUE(record.store_purchase_intents().empty());
    EXPECT_TRUE(store.Store->Ledger().Unconfirmed().empty());
    EXPECT_EQ(record.applied_store_transactions_size(), storeAsked ? 1 : 0);
    // The fill amount once; the surplus goes with the emptied bank.
    EXPECT_EQ(store.Amount(Content::Coins), storeAsked ? 1000 : 0);
    EXPECT_EQ(record.has_piggy_bank_state(), !storeAsked);
    if (!storeAsked) {
      EXPECT_EQ(record.piggy_bank_state().amount(), 1500);
    }
    EXPECT_EQ(store.Bed.Player().GetCounterValue(PiggyBankManager::TierCounter), storeAsked ? 1 : 0);
    EXPECT_EQ(bank.CanPurchase(), !storeAsked) << "a sold bank cannot be sold again";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PiggyBankCrashTest, ::testing::ValuesIn(KillPoints()),
                         [](const auto& info) { return std::string(info.param.first); });

// The progressive offer's paid step sold through the store and killed at each
// step: after a restart its goods were granted once and the ladder moved past
// it with them, or, when the store was never asked, nothing was granted. A
// claim made for the paid step (the dialog's side, repeated) never moves it.
class ProgressiveCrashTest : public ::testing::TestWithParam<std::pair<const char*, KillPoint>> {
 protected:
  ProgressiveCrashTest() : store({}, Content::OffersPack()) {
    // An hour into the next window of the ladder: never back in time, or the
    // restart would take the saves made before as the newer ones.
    constexpr std::int64_t period = Content::LadderDuration + Content::LadderCooldown;
    const auto now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(store.Bed.Time.GameTime()));
    const std::int64_t windows = now < Content::LadderStart ? 0 : (now - Content::LadderStart) / period + 1;
    store.Bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(Content::LadderStart + windows * period + 3600));
  }

  void RunChild() {
    store.Bed.Time.Advance(Common::TimeSpan::FromMinutes(1));
    const KillPoint point = GetParam().second;
    KillingRelay relay(*store.Manager, point, [this, point] {
      if (point == KillPoint::AfterCommandBeforeSave) store.Bed.Manager().SetPersistenceEnabled(false);
    });
    store.Store->Initialize(relay, store.Manager->Catalog().Registrations(AndroidIAPManager::StoreName));
    for (int i = 0; i < 5; ++i) store.Frame();
    auto bought = store.Manager->PurchaseConsumable(store.Template(Content::ProgressivePaid), "progressive", nullptr);
    store.RunUntil(bought, 20);
    if (point == KillPoint::AfterCommandBeforeSave) Kill();
    for (int i = 0; i < 20; ++i) store.Frame();
  }
  void RestartAndSettle() {
    store.Restart();
    if (GetParam().second == KillPoint::AfterIntentBeforeStoreAsked)
      store.Bed.Time.Advance(Common::TimeSpan::FromDays(AndroidIAPManager::IntentLifetimeDays + 1));
    ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
    for (int i = 0; i < 20; ++i) store.Frame();
  }
  std::int32_t Index() { return store.Bed.Record().progressive_iap_state().index(); }

  StoreTestBed store;
  ProgressiveIapManager ladder;
};

TEST_P(ProgressiveCrashTest, ThePaidStepIsSoldOnceAndTheLadderMovesWithItsGoods) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(store.Bed.Run(ClaimNextProgressiveIapRewardsCommand::Create(ladder.GetState(nullptr))).successful());
  }
  ASSERT_EQ(Index(), 2) << "at the paid step";
  const game::ProgressiveIapState atPaidStep = ladder.GetState(nullptr);
  const std::int32_t coins = store.Amount(Content::Coins);
  ASSERT_TRUE(RunAndDie(store, [this] { RunChild(); })) << "the child was not killed at its point";

  const bool storeAsked = GetParam().second != KillPoint::AfterIntentBeforeStoreAsked;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the first run after the kill" : "a second run");
    RestartAndSettle();
    const game::Player& record = store.Bed.Record();
    EXPECT_TRUE(record.store_purchase_intents().empty());
    EXPECT_TRUE(store.Store->Ledger().Unconfirmed().empty());
    EXPECT_EQ(record.applied_store_transactions_size(), storeAsked ? 1 : 0);
    EXPECT_EQ(store.Amount(Content::Gems), storeAsked ? 50 : 0) << "the step's goods once";
    // The dialog's claim for the paid step, as if it ran again: it moves nothing.
    ASSERT_TRUE(store.Bed.Run(ClaimNextProgressiveIapRewardsCommand::Create(atPaidStep)).successful());
    EXPECT_EQ(store.Amount(Content::Coins), coins);
    // Unasked, the intent's bound took the clock past this window.
    if (storeAsked) {
      EXPECT_EQ(Index(), 3) << "the ladder passed the paid step once";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ProgressiveCrashTest, ::testing::ValuesIn(KillPoints()),
                         [](const auto& info) { return std::string(info.param.first); });

// A once-only offer's sale killed at each step: after a restart its goods
// were granted once, the offer marked bought and its follow-up started with
// them, or, when the store was never asked, the offer still runs unbought.
class OfferCrashTest : public ::testing::TestWithParam<std::pair<const char*, KillPoint>> {
 protected:
  OfferCrashTest() : store({}, Content::OffersPack()) {}

  void RunChild() {
    store.Bed.Time.Advance(Common::TimeSpan::FromMinutes(1));
    const KillPoint point = GetParam().second;
    KillingRelay relay(*store.Manager, point, [this, point] {
      if (point == KillPoint::AfterCommandBeforeSave) store.Bed.Manager().SetPersistenceEnabled(false);
    });
    store.Store->Initialize(relay, store.Manager->Catalog().Registrations(AndroidIAPManager::StoreName));
    for (int i = 0; i < 5; ++i) store.Frame();
    auto bought = store.Manager->PurchaseOffer(store.Template(Content::CoinPack), "lto", Content::SaleOffer);
    store.RunUntil(bought, 20);
    if (point == KillPoint::AfterCommandBeforeSave) Kill();
    for (int i = 0; i < 20; ++i) store.Frame();
  }
  void RestartAndSettle() {
    store.Restart();
    if (GetParam().second == KillPoint::AfterIntentBeforeStoreAsked)
      store.Bed.Time.Advance(Common::TimeSpan::FromDays(AndroidIAPManager::IntentLifetimeDays + 1));
    ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
    for (int i = 0; i < 20; ++i) store.Frame();
  }
  const game::LTOState* Offer(std::int32_t id) {
    const auto& states = store.Bed.Record().lto_state();
    const auto found = states.find(id);
    return found != states.end() ? &found->second : nullptr;
  }

  StoreTestBed store;
  LTOManager offers;
};

TEST_P(OfferCrashTest, TheOfferIsMarkedBoughtOnceWithItsGoods) {
  ASSERT_EQ(store.Initialize(), std::optional<bool>(true));
  offers.Init(false);
  ASSERT_TRUE(store.Bed.Run(StartLTOCommand::Create(Content::SaleOffer)).successful());
  ASSERT_TRUE(RunAndDie(store, [this] { RunChild(); })) << "the child was not killed at its point";

  const bool storeAsked = GetParam().second != KillPoint::AfterIntentBeforeStoreAsked;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the first run after the kill" : "a second run");
    RestartAndSettle();
    const game::Player& record = store.Bed.Record();
    EXPECT_TRUE(record.store_purchase_intents().empty());
    EXPECT_TRUE(store.Store->Ledger().Unconfirmed().empty());
    EXPECT_EQ(record.applied_store_transactions_size(), storeAsked ? 1 : 0);
    EXPECT_EQ(store.Amount(Content::Coins), storeAsked ? 500 : 0) << "the goods once";
    const game::LTOState* sale = Offer(Content::SaleOffer);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->completion_count(), storeAsked ? 1 : 0);
    EXPECT_EQ(sale->marked_finished(), storeAsked) << "a bought once-only offer is off sale";
    EXPECT_EQ(Offer(Content::FridayOffer) != nullptr, storeAsked) << "the follow-up starts with the sale";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, OfferCrashTest, ::testing::ValuesIn(KillPoints()),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace Vevidu::Game
