/*
 * Drives a StandInStore on a virtual clock and checks the callbacks, receipts, prices and ledger
 * entries that come out of it. The helpers at the top build the product list, the settings and a
 * ledger directory; StoreWorld ties a store, a recording listener and a loop to one such
 * directory. A test makes its requests first, and the answers arrive later, when the loop is
 * pumped or advanced, so expectations compare recorded callbacks by time and order. Whether the
 * listener answers a sale as complete or pending decides what a later restore or restart delivers
 * again. One test forks a child and kills it, to see what the ledger keeps on disk.
 */
#include "platform/store/StandInStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/TestLoop.h"
#include "engine/device/App.h"
#include "platform/store/testing/RecordingStoreListener.h"

namespace Platform::Store {
namespace {

using Callback = Testing::RecordingStoreListener::Callback;
using End = PurchaseScript::DeferredEnd;
using Reason = PurchaseFailureReason;

// Prefix of each store id here and in the sample catalogue: Settings passes the same constant to
// StoreCatalogue::Sample, and with two different prefixes no registered product would be found
// there.
constexpr const char* kAppId = "app.test";
// Frames of a quarter second keep every virtual time exact.
constexpr double kStep = 0.25;

// The order of registration matters: the controller test expects its list in this order. The
// catalogue's other products, such as club_annual, are left out, so they never appear in a listing
// here.
ConfigurationBuilder SampleConfiguration() {
  auto id = [](const char* suffix) { return std::string(kAppId) + "." + suffix; };
  ConfigurationBuilder builder;
  for (const char* name : {"gems_small", "gems_large", "starter_pack", "coin_chest"}) {
    // The same id goes under both store names, "app.test.gems_small" for gems_small.
    builder.AddProduct(name, ProductType::Consumable, {{"GooglePlay", id(name)}, {"AppleAppStore", id(name)}});
  }
  // Shares a catalogue item with coin_chest, so two registered products lead to one price.
  builder.AddProduct("coin_chest_promo", ProductType::Consumable, {{"GooglePlay", id("coin_chest_promo")}});
  // Its store id is one the catalogue does sell, so the missing GooglePlay entry alone makes this
  // product unavailable in these tests.
  builder.AddProduct("ios_only_gems", ProductType::Consumable, {{"AppleAppStore", id("gems_small")}});
  builder.AddProduct("club_weekly", ProductType::Subscription, {{"GooglePlay", id("club_weekly")}});
  builder.AddProduct("club_monthly", ProductType::Subscription, {{"GooglePlay", id("club_monthly")}});
  return builder;
}

// Named by the process too: a second run of the same test beside this one has its own.
std::filesystem::path FreshDirectory(const std::string& name) {
  auto directory =
      std::filesystem::temp_directory_path() / ("stand-in-store-" + name + "-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left; a path that does not exist is
  // no error for remove_all. The directory is not created here, so the path handed out does not
  // exist yet.
  std::filesystem::remove_all(directory);
  return directory;
}

// The ledger directory is the one value without a default, because whoever passes it must also
// remove it: StoreWorld and ScratchDirectory do so in their destructors.
StandInStoreSettings Settings(const std::filesystem::path& directory, const std::string& storefront = "US",
                              const std::string& locale = "en-US") {
  StandInStoreSettings settings;
  settings.ledgerDirectory = directory;
  settings.signingKey = "test-only receipt key";
  settings.storefront = storefront;
  settings.locale = locale;
  settings.catalogue = StoreCatalogue::Sample(kAppId);
  return settings;
}

// A store, its listener and the virtual clock, on a ledger directory of the test's own.
class StoreWorld {
 public:
  // The path comes in twice, here and inside the settings, and both must be the same: the store
  // writes to the one in the settings, the destructor deletes this one.
  explicit StoreWorld(const std::filesystem::path& directory, StandInStoreSettings settings)
      : directory_(directory), store_(std::make_unique<StandInStore>(std::move(settings))) {}
  // FreshDirectory runs twice but gives the same path for the same name, and both runs end before
  // the store is built, so the second removal cannot delete a ledger in use.
  explicit StoreWorld(const std::string& name) : StoreWorld(FreshDirectory(name), Settings(FreshDirectory(name))) {}
  ~StoreWorld() {
    // The store ends before its directory is deleted, so no live store is left working on a ledger
    // that has gone.
    store_.reset();
    std::filesystem::remove_all(directory_);
  }
  StoreWorld(const StoreWorld&) = delete;
  StoreWorld& operator=(const StoreWorld&) = delete;

  StandInStore& Store() { return *store_; }
  Testing::RecordingStoreListener& Listener() { return listener_; }
  Engine::TestLoop& Loop() { return loop_; }

  // Initialised at virtual time 0; the clock starts there again, with no callback kept.
  void Initialize() {
    // Goes through Call so that an answer given inside Initialize would carry insideCall. A test
    // that expects redelivered sales at start-up calls the store's Initialize itself, since the
    // check below allows OnInitialized and nothing else.
    Call([&] { store_->Initialize(listener_, SampleConfiguration()); });
    loop_.Pump();
    // ASSERT_EQ leaves by a plain return, which is why this function returns void.
    ASSERT_EQ(listener_.Whats(), std::vector<std::string>{"OnInitialized"});
    listener_.callbacks.clear();
  }
  template <class F>
  void Call(F call) {
    // Marks the time spent inside a request. The expected callbacks hold false as their third
    // field, so an answer that comes before the request has returned shows up as a mismatch.
    // Requests made without this wrapper are not checked in that way.
    listener_.insideCall = true;
    call();
    listener_.insideCall = false;
  }
  void Advance(double seconds) { loop_.Advance(seconds, kStep); }
  double Now() const { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

 private:
  // Declared first, so the loop is built before the store and outlives it and the listener.
  Engine::TestLoop loop_;
  std::filesystem::path directory_;
  Testing::RecordingStoreListener listener_;
  // Held by pointer so that the destructor can end the store before the members are destroyed.
  std::unique_ptr<StandInStore> store_;
};

// Works only while a test is running, because current_test_info() is null outside one.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// The test's own ledger directory, removed when the test ends.
struct ScratchDirectory {
  // The directory is named after the running test, so this can be constructed only inside a test
  // body.
  ScratchDirectory() : path(FreshDirectory(TestName())) {}
  ~ScratchDirectory() { std::filesystem::remove_all(path); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::filesystem::path path;
};

TEST(StandInStoreTest, PurchaseScriptsAnswerWithTheirCallbacksInOrderAtTheirVirtualTimes) {
  struct Case {
    const char* name;
    std::vector<PurchaseScript> scripts;  // one purchase of gems_small each, all at time 0
    std::vector<Callback> expected;
  };
  // Builds the callback for a refused purchase: failed(Reason::UserCancelled, 2) is
  // "OnPurchaseFailed gems_small UserCancelled" at 2 seconds, outside the request.
  auto failed = [](Reason reason, double at) {
    return Callback{at, "OnPurchaseFailed gems_small " + std::string(Name(reason)), false};
  };
  const Callback soldAt0{0, "ProcessPurchase gems_small", false};
  // A deferred script's two delays add up: (1, 10) completes at 11, (1, 5) is declined at 6 and
  // (1, 3) completes at 4. Where two purchases are made, callbacks are expected by due time, not
  // by order of request, so Cancel(1) comes before Success(3).
  std::vector<Case> cases = {
      {"success at once", {PurchaseScript::Success()}, {soldAt0}},
      {"success later", {PurchaseScript::Success(1.5)}, {{1.5, "ProcessPurchase gems_small", false}}},
      {"cancel", {PurchaseScript::Cancel(2)}, {failed(Reason::UserCancelled, 2)}},
      {"deferred then completed",
       {PurchaseScript::Deferred(End::Completes, 1, 10)},
       {{11, "ProcessPurchase gems_small", false}}},
      {"deferred then declined", {PurchaseScript::Deferred(End::Declined, 1, 5)}, {failed(Reason::PaymentDeclined, 6)}},
      {"deferred for ever", {PurchaseScript::Deferred(End::Never, 1, 0)}, {}},
      // A second purchase while one is pending is refused at once; the first one still ends.
      {"pending blocks a second purchase",
       {PurchaseScript::Deferred(End::Completes, 1, 3), PurchaseScript::Success()},
       {failed(Reason::ExistingPurchasePending, 0), {4, "ProcessPurchase gems_small", false}}},
      {"two answers in the order of their times",
       {PurchaseScript::Success(3), PurchaseScript::Cancel(1)},
       {failed(Reason::UserCancelled, 1), {3, "ProcessPurchase gems_small", false}}},
  };
  // UserCancelled is left out because the cancel case covers it. The half-second delay is two
  // whole frames, so the answer falls exactly on 0.5.
  for (Reason reason :
       {Reason::PurchasingUnavailable, Reason::ExistingPurchasePending, Reason::ProductUnavailable,
        Reason::SignatureInvalid, Reason::PaymentDeclined, Reason::DuplicateTransaction, Reason::Unknown}) {
    cases.push_back({"failure", {PurchaseScript::Failure(reason, 0.5)}, {failed(reason, 0.5)}});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world on the same path; the previous one removed the directory as it
    // went, so no sale or pending purchase carries over.
    StoreWorld world(TestName());
    world.Initialize();
    // Scripts are queued before the first purchase, one for each InitiatePurchase below.
    for (const auto& script : c.scripts) world.Store().ScriptPurchase("gems_small", script);
    for (std::size_t i = 0; i < c.scripts.size(); ++i) {
      world.Call([&] { world.Store().InitiatePurchase("gems_small"); });
    }
    // Checked before the loop runs: even a script without a delay has to answer through the loop,
    // never from within the request.
    EXPECT_TRUE(world.Listener().callbacks.empty()) << "an answer came inside the purchase call";
    // Runs what is due at once while the clock still reads 0, which the cases that expect time 0
    // rely on.
    world.Loop().Pump();
    // Far beyond the latest expected answer at 11, so the deferral that never ends has had ample
    // time to prove silent.
    world.Advance(120);
    EXPECT_EQ(world.Listener().callbacks, c.expected);
  }
}

TEST(StandInStoreTest, ASoldProductCarriesItsTransactionAndAReceiptThatVerifies) {
  StoreWorld world(TestName());
  world.Initialize();
  world.Store().InitiatePurchase("gems_small");
  world.Loop().Pump();
  ASSERT_EQ(world.Listener().sold.size(), 1u);
  // Refers into the listener's vector, which holds as long as no further sale is recorded; none is
  // in this test.
  const Product& sold = world.Listener().sold[0];
  EXPECT_EQ(sold.definition.storeId, "app.test.gems_small");
  EXPECT_EQ(sold.metadata.localizedPriceString, "$4.99");
  const auto record = world.Store().Signer().Read(sold.receipt);
  // An ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->transactionId, sold.transactionID);
  EXPECT_EQ(record->productId, "app.test.gems_small");
  EXPECT_EQ(record->storefront, "US");
  EXPECT_EQ(record->currency, "USD");
  // Prices are in millionths of the currency unit: 4'990'000 is the $4.99 checked above.
  EXPECT_EQ(record->priceMicros, 4'990'000);
  // Answered Complete, so the sale is confirmed.
  EXPECT_TRUE(world.Store().Ledger().Unconfirmed().empty());
}

// One id was never registered and the other has no id for this store. Both end in the same reason,
// reported in the order of the requests once the loop runs.
TEST(StandInStoreTest, PurchasesThatCannotBeMadeFailLaterWithTheirReason) {
  StoreWorld world(TestName());
  world.Initialize();
  world.Call([&] {
    world.Store().InitiatePurchase("no_such_product");
    world.Store().InitiatePurchase("ios_only_gems");  // registered for another store only
  });
  world.Loop().Pump();
  EXPECT_EQ(world.Listener().Whats(), (std::vector<std::string>{"OnPurchaseFailed no_such_product ProductUnavailable",
                                                                "OnPurchaseFailed ios_only_gems ProductUnavailable"}));
  for (const auto& callback : world.Listener().callbacks) EXPECT_FALSE(callback.insideCall);
}

TEST(StandInStoreTest, InitialisationScriptedToFailFiveTimesAnswersEachOfSixAttemptsInOrder) {
  // A listener that retries a second after each failure, as the game's store layer does.
  struct RetryingListener : Testing::RecordingStoreListener {
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
      // Recorded before the retry is scheduled, so the failure is logged with its own time. The
      // retry is queued on the dispatcher instead of being called here, which keeps Initialize
      // from being entered again from its own callback.
      RecordingStoreListener::OnInitializeFailed(reason, message);
      Engine::Dispatcher::Main().RunAt(Engine::Clock::Main().RealtimeSinceStartupPrecise() + 1,
                                       [this] { store->Initialize(*this, SampleConfiguration()); });
    }
    // Must be set before the first Initialize, since the retry dereferences it.
    StandInStore* store = nullptr;
  };
  Engine::TestLoop loop;
  const ScratchDirectory scratch;
  auto settings = Settings(scratch.path);
  settings.initDelaySeconds = 0.5;
  StandInStore store(settings);
  RetryingListener listener;
  listener.store = &store;
  using R = InitializationFailureReason;
  // Five scripted answers, used one per attempt; the sixth attempt finds none left and succeeds.
  store.ScriptInitialization({R::PurchasingUnavailable, R::AppNotKnown, R::PurchasingUnavailable,
                              R::NoProductsAvailable, R::PurchasingUnavailable});
  store.Initialize(listener, SampleConfiguration());
  // The sixth attempt is answered at 8 seconds and schedules no retry, so no task that refers to
  // the listener is queued when the test ends.
  loop.Advance(20, kStep);

  // Attempts start at 0, 1.5, 3, 4.5, 6 and 7.5: half a second until the answer, then one second
  // until the retry. Each answer is therefore 1.5 seconds after the one before.
  const std::vector<Callback> expected = {
      {0.5, "OnInitializeFailed PurchasingUnavailable", false}, {2.0, "OnInitializeFailed AppNotKnown", false},
      {3.5, "OnInitializeFailed PurchasingUnavailable", false}, {5.0, "OnInitializeFailed NoProductsAvailable", false},
      {6.5, "OnInitializeFailed PurchasingUnavailable", false}, {8.0, "OnInitialized", false},
  };
  EXPECT_EQ(listener.callbacks, expected);
  EXPECT_EQ(store.Calls(), std::vector<std::string>(6, "Initialize"));
  ASSERT_NE(listener.controller, nullptr);
  EXPECT_FALSE(listener.controller->AllProducts().empty());
}

TEST(StandInStoreTest, TheInitAnswerSettingCompletesFailsOrNeverAnswersOnceTheScriptsAreSpent) {
  struct Case {
    const char* name;
    StoreInitAnswer answer;
    std::vector<std::string> whats;  // a scripted failure first, then the setting's answer
  };
  const Case cases[] = {
      {"completes", StoreInitAnswer::Completes, {"OnInitializeFailed AppNotKnown", "OnInitialized"}},
      {"fails", StoreInitAnswer::Fails, {"OnInitializeFailed AppNotKnown", "OnInitializeFailed PurchasingUnavailable"}},
      {"never", StoreInitAnswer::Never, {"OnInitializeFailed AppNotKnown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLoop loop;
    const ScratchDirectory scratch;
    auto settings = Settings(scratch.path);
    settings.initAnswer = c.answer;
    StandInStore store(settings);
    Testing::RecordingStoreListener listener;
    // A single script, so the first Initialize uses it up and the second one gets the answer from
    // the settings.
    store.ScriptInitialization({InitializationFailureReason::AppNotKnown});
    store.Initialize(listener, SampleConfiguration());
    // Lets the first attempt finish before the second begins.
    loop.Advance(1, kStep);
    store.Initialize(listener, SampleConfiguration());
    // A long wait, so that the setting without an answer is seen to stay silent.
    loop.Advance(60, kStep);
    EXPECT_EQ(listener.Whats(), c.whats);
    // Both attempts are logged, even where the second is never answered.
    EXPECT_EQ(store.Calls(), std::vector<std::string>(2, "Initialize"));
  }
}

TEST(StandInStoreTest, AStorefrontThatSellsNoneOfTheProductsFailsWithNoProductsAvailable) {
  Engine::TestLoop loop;
  const ScratchDirectory scratch;
  StandInStore store(Settings(scratch.path));
  Testing::RecordingStoreListener listener;
  ConfigurationBuilder builder;
  // The product has an id for this store, but the catalogue has no item for it; with nothing left
  // to sell, initialisation itself fails.
  builder.AddProduct("elsewhere", ProductType::Consumable, {{"GooglePlay", "app.test.not_in_the_catalogue"}});
  store.Initialize(listener, builder);
  loop.Pump();
  EXPECT_EQ(listener.Whats(), std::vector<std::string>{"OnInitializeFailed NoProductsAvailable"});
}

// The text follows the locale, while the decimal form keeps a point and no grouping: German shows
// 4,99 but gives "4.99". The yen price is 600'000'000 micros, which is 600 with no decimals.
TEST(StandInStoreTest, OneProductIsPricedForEachStorefrontInItsLocale) {
  struct Case {
    const char* storefront;
    const char* locale;
    const char* text;
    const char* currency;
    const char* decimal;
  };
  // Debian 12's ICU: a no-break space before the euro sign, the full-width yen sign.
  const Case cases[] = {
      {"US", "en-US", "$4.99", "USD", "4.99"},
      {"DE", "de-DE", "4,99\u00A0\u20AC", "EUR", "4.99"},
      {"JP", "ja-JP", "\uFFE5600", "JPY", "600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storefront);
    const auto directory = FreshDirectory(TestName());
    StoreWorld world(directory, Settings(directory, c.storefront, c.locale));
    world.Initialize();
    // Kept in a local so that both iterators below come from the same container.
    const auto products = world.Listener().controller->AllProducts();
    auto gems = std::find_if(products.begin(), products.end(),
                             [](const Product& p) { return p.definition.id == "gems_small"; });
    ASSERT_NE(gems, products.end());
    EXPECT_EQ(gems->metadata.localizedPriceString, c.text);
    EXPECT_EQ(gems->metadata.isoCurrencyCode, c.currency);
    EXPECT_EQ(gems->metadata.LocalizedPriceDecimal(), c.decimal);
  }
}

TEST(StandInStoreTest, TheControllerListsWhatTheStorefrontSellsInRegistrationOrder) {
  const auto directory = FreshDirectory(TestName());
  StoreWorld world(directory, Settings(directory, "DE", "de-DE"));
  world.Initialize();
  std::vector<std::string> ids;
  for (const auto& product : world.Listener().controller->AllProducts()) {
    ids.push_back(product.definition.id + " " + product.definition.storeId + " " +
                  std::string(Name(product.definition.type)) + " " + product.metadata.LocalizedPriceDecimal());
  }
  // No starter pack in Germany; the coin chest answers to both of its ids at one price.
  EXPECT_EQ(ids, (std::vector<std::string>{
                     "gems_small app.test.gems_small Consumable 4.99",
                     "gems_large app.test.gems_large Consumable 21.99",
                     "coin_chest app.test.coin_chest Consumable 10.99",
                     "coin_chest_promo app.test.coin_chest_promo Consumable 10.99",
                     "club_weekly app.test.club_weekly Subscription 2.99",
                     "club_monthly app.test.club_monthly Subscription 9.99",
                 }));
}

TEST(StandInStoreTest, TheDeviceLocaleAndRegionChooseTheStorefrontAndThePriceTexts) {
  // Sets a process-wide override and takes it back on destruction, so that one case's locale does
  // not reach the next case or another test.
  struct DeviceLocales {
    explicit DeviceLocales(std::vector<std::string> locales) { Engine::App::SetPreferredLocales(std::move(locales)); }
    ~DeviceLocales() { Engine::App::SetPreferredLocales(std::nullopt); }
  };
  struct Case {
    const char* device;
    const char* storefront;
    const char* locale;
  };
  // The catalogue has no storefront for France, so that device falls back to the US one yet keeps
  // French as its locale: the two are chosen separately.
  const Case cases[] = {{"de-DE", "DE", "de-DE"}, {"ja-JP", "JP", "ja-JP"}, {"fr-FR", "US", "fr-FR"}};
  for (const auto& c : cases) {
    const DeviceLocales device({c.device});
    const ScratchDirectory scratch;
    auto settings = Settings(scratch.path, "", "");
    const StandInStore store(settings);
    EXPECT_EQ(store.Storefront(), c.storefront) << c.device;
    EXPECT_EQ(store.Locale(), c.locale) << c.device;
  }
}

// A store without a locale of its own writes its prices as the device reads when it answers, as a
// phone's store fetches them: a device switched to French before then gets French prices.
TEST(StandInStoreTest, ThePriceTextsFollowTheDeviceLocaleWhenTheStoreAnswers) {
  Engine::App::SetPreferredLocales(std::vector<std::string>{"en-US"});
  const auto directory = FreshDirectory(TestName());
  StoreWorld world(directory, Settings(directory, "US", ""));
  // Changed after the store was built and before it answers, which tells a locale read at
  // construction from one read at the answer.
  Engine::App::SetPreferredLocales(std::vector<std::string>{"fr-FR"});
  world.Initialize();
  // The override is lifted before the prices are read, so the French text below must have been
  // fixed when the store answered. It also leaves the device setting as other tests expect it.
  Engine::App::SetPreferredLocales(std::nullopt);
  const auto products = world.Listener().controller->AllProducts();
  auto gems =
      std::find_if(products.begin(), products.end(), [](const Product& p) { return p.definition.id == "gems_small"; });
  ASSERT_NE(gems, products.end());
  // French formatting of a US price: the locale changes the text, not the amount or the currency.
  EXPECT_EQ(gems->metadata.localizedPriceString, "4,99\u00A0$US");
}

TEST(StandInStoreTest, SettingsWithoutAKeyOrWithAStorefrontTheCatalogueLacksAreRefused) {
  const ScratchDirectory scratch;
  auto noKey = Settings(scratch.path);
  noKey.signingKey.clear();
  // The braces matter: with parentheses the macro's statement would declare a new variable called
  // noKey and never pass the settings.
  EXPECT_THROW(StandInStore{noKey}, std::invalid_argument);
  // An explicitly chosen storefront must exist in the catalogue; the fallback to US applies to one
  // taken from the device.
  EXPECT_THROW(StandInStore(Settings(scratch.path, "FR")), std::invalid_argument);
}

TEST(StandInStoreTest, ASaleFromOutsideTheGameArrivesWithNoRequest) {
  StoreWorld world(TestName());
  world.Initialize();
  // The sale arrives through ProcessPurchase like a bought one, 2 seconds later. It is not a
  // request by the game, so the call log below still holds Initialize alone.
  world.Call([&] { world.Store().DeliverOutsideSale("gems_large", 2); });
  world.Advance(5);
  EXPECT_EQ(world.Listener().callbacks, (std::vector<Callback>{{2, "ProcessPurchase gems_large", false}}));
  EXPECT_EQ(world.Store().Calls(), (std::vector<std::string>{"Initialize"}));
}

TEST(StandInStoreTest, RestoreAnswersThroughItsCallbackAfterTheOwnedProducts) {
  StoreWorld world(TestName());
  world.Initialize();
  // Pending leaves this sale unconfirmed, so a restore has something to deliver; gems_large gets
  // the default answer, is confirmed and stays away.
  world.Listener().answers["gems_small"] = ProcessingResult::Pending;
  world.Store().InitiatePurchase("gems_small");
  world.Store().InitiatePurchase("gems_large");
  world.Loop().Pump();
  world.Listener().callbacks.clear();

  std::vector<std::string> answers;
  auto record = [&](bool ok, const std::string& error) {
    answers.push_back((ok ? "ok " : "failed ") + error);
    // Written into the listener's own list, so the restore's answer can be ordered against the
    // ProcessPurchase callbacks.
    world.Listener().callbacks.push_back({world.Now(), "restored", false});
  };
  // Applies to one restore: the first call below takes the failure and delivers no product, the
  // second succeeds.
  world.Store().ScriptRestoreFailure("The network is down");
  world.Call([&] { world.Listener().extensions->GetStoreExtension().RestoreTransactions(record); });
  world.Call([&] { world.Listener().extensions->GetStoreExtension().RestoreTransactions(record); });
  EXPECT_TRUE(answers.empty());
  world.Loop().Pump();
  EXPECT_EQ(answers, (std::vector<std::string>{"failed The network is down", "ok "}));
  EXPECT_EQ(world.Listener().Whats(), (std::vector<std::string>{"restored", "ProcessPurchase gems_small", "restored"}));
}

TEST(StandInStoreTest, EveryCallTheGameMakesIsLoggedInOrder) {
  StoreWorld world(TestName());
  world.Initialize();
  // Without this the sale would be confirmed on delivery, and the later confirmation would not be
  // the one that settles it.
  world.Listener().answers["gems_small"] = ProcessingResult::Pending;
  auto* controller = world.Listener().controller;
  controller->AllProducts();
  controller->InitiatePurchase("gems_small");
  world.Loop().Pump();
  controller->ConfirmPendingPurchase(world.Listener().sold.at(0));
  world.Listener().extensions->GetStoreExtension().RestoreTransactions([](bool, const std::string&) {});
  world.Loop().Pump();
  const std::string tx = world.Listener().sold.at(0).transactionID;
  // Pumping the loop and reading sales leave no entry, and fetching the extension is logged apart
  // from the restore made on it.
  EXPECT_EQ(world.Store().Calls(),
            (std::vector<std::string>{"Initialize", "AllProducts", "InitiatePurchase gems_small",
                                      "ConfirmPendingPurchase " + tx, "GetStoreExtension", "RestoreTransactions"}));
  // Confirmed, so the restore delivered nothing.
  EXPECT_EQ(world.Listener().sold.size(), 1u);
}

// A child process buys, confirming some sales and not others, and is killed.
void BuyAndWaitToBeKilled(const std::filesystem::path& directory, int ready) {
  Engine::TestLoop loop;
  StandInStore store(Settings(directory));
  Testing::RecordingStoreListener listener;
  listener.answers["gems_small"] = ProcessingResult::Pending;
  store.Initialize(listener, SampleConfiguration());
  loop.Pump();
  for (const char* product : {"gems_large", "gems_small", "club_monthly"}) store.InitiatePurchase(product);
  loop.Pump();
  const char done = listener.sold.size() == 3 ? 'y' : 'n';
  // _exit skips exit handlers and stream flushing, which belong to the parent's test run that fork
  // copied.
  if (write(ready, &done, 1) != 1) _exit(2);
  // pause() returns after a handled signal, hence the loop.
  for (;;) pause();
}

TEST(StandInStoreTest, TheLedgerSurvivesAKillAndDeliversOnlyWhatWasNeverConfirmed) {
  // Chosen before the fork, because the name contains the process id: computed in the child, it
  // would be another directory.
  const auto directory = FreshDirectory(TestName());
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    BuyAndWaitToBeKilled(directory, pipeEnds[1]);
  }
  // The parent gives up its copy of the write end, so that if the child dies without writing, read
  // returns 0 instead of blocking.
  close(pipeEnds[1]);
  char bought = 0;
  ASSERT_EQ(read(pipeEnds[0], &bought, 1), 1);
  close(pipeEnds[0]);
  // SIGKILL cannot be caught, so no destructor runs in the child: what the next store finds is
  // what was already on disk.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is gone, so that two processes never use the ledger at once. The byte is
  // judged after this, so a wrong one leaves no child behind.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(bought, 'y');

  // A fresh store on the same directory.
  StoreWorld world(directory, Settings(directory));
  world.Listener().answers["gems_small"] = ProcessingResult::Pending;
  // Called on the store directly, since StoreWorld::Initialize would reject the redelivered sale
  // that follows OnInitialized.
  world.Store().Initialize(world.Listener(), SampleConfiguration());
  world.Loop().Pump();
  EXPECT_EQ(world.Listener().Whats(), (std::vector<std::string>{"OnInitialized", "ProcessPurchase gems_small"}));
  const std::string smallTx = world.Listener().sold.at(0).transactionID;
  EXPECT_TRUE(world.Store().Signer().Verify(world.Listener().sold.at(0).receipt));

  // Restore: the owned subscription and the consumable still unconfirmed, never the confirmed gems.
  world.Listener().callbacks.clear();
  world.Listener().extensions->GetStoreExtension().RestoreTransactions([](bool, const std::string&) {});
  world.Loop().Pump();
  EXPECT_EQ(world.Listener().Whats(),
            (std::vector<std::string>{"ProcessPurchase gems_small", "ProcessPurchase club_monthly"}));
  // A redelivery keeps its transaction: at(0) came at start-up, at(1) from the restore, and both
  // are the one sale the child made.
  EXPECT_EQ(world.Listener().sold.at(1).transactionID, smallTx);

  // Once confirmed, it never comes back.
  world.Listener().controller->ConfirmPendingPurchase(world.Listener().sold.at(0));
  world.Listener().callbacks.clear();
  // Opened while the first store is still alive, so the confirmation has to be in the ledger on
  // disk already and cannot wait for that store to close.
  StoreWorld again(directory, Settings(directory));
  again.Store().Initialize(again.Listener(), SampleConfiguration());
  again.Loop().Pump();
  EXPECT_EQ(again.Listener().Whats(), std::vector<std::string>{"OnInitialized"});
}

TEST(StandInStoreTest, ASubscriptionRenewsUnderTheVirtualClockAndACancelledOneLapses) {
  StoreWorld world(TestName());
  TimePoint utc = std::chrono::sys_days{std::chrono::year{2025} / 1 / 6};
  // The calendar is separate from the loop's clock: adding days to `utc` moves subscription
  // periods without running any frames. The source reads the local by reference, so each later
  // change takes effect at once.
  Engine::Clock::Main().SetUtcSource([&] { return utc; });
  world.Initialize();
  world.Store().InitiatePurchase("club_monthly");
  world.Loop().Pump();
  const std::string subscriptionId = world.Store().OwnedSubscriptions().at(0).subscriptionId;
  const TimePoint bought = utc;

  // Exactly one 30-day period, which is the moment the renewal falls due. The loop is not pumped
  // before the checks, so the renewal is in the ledger but has not been delivered.
  utc += std::chrono::days(30);
  ASSERT_EQ(world.Store().OwnedSubscriptions().size(), 1u);
  std::vector<Sale> sales;
  for (const auto& sale : world.Store().Ledger().Unconfirmed()) sales.push_back(sale);
  ASSERT_EQ(sales.size(), 1u);  // the first sale was confirmed; the renewal waits
  EXPECT_EQ(sales[0].subscriptionId, subscriptionId);
  EXPECT_EQ(sales[0].time, bought + std::chrono::days(30));
  // A renewal is a new sale with its own transaction, tied to the first by the subscription id.
  EXPECT_NE(sales[0].transactionId, world.Listener().sold.at(0).transactionID);

  EXPECT_TRUE(world.Store().CancelSubscription(subscriptionId));
  // The renewal paid for days 30 to 60. Day 59 is still owned, and on day 60 the subscription is
  // gone, so the end of a period is not part of it.
  utc += std::chrono::days(29);
  EXPECT_EQ(world.Store().OwnedSubscriptions().size(), 1u);  // paid to the period's end
  utc += std::chrono::days(1);
  EXPECT_TRUE(world.Store().OwnedSubscriptions().empty());
  world.Listener().callbacks.clear();
  // A lapsed subscription is not restored, although this test never confirmed its renewal.
  world.Listener().extensions->GetStoreExtension().RestoreTransactions([](bool, const std::string&) {});
  world.Loop().Pump();
  EXPECT_TRUE(world.Listener().callbacks.empty());
}

}  // namespace
}  // namespace Platform::Store
