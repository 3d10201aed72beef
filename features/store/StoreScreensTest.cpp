// The store as a player meets it in the game window: the stand-in's purchase
// sheet and the simulated store's confirm dialog, over the headless renderer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "features/analytics/StatsNames.h"
#include "features/store/EditorIAPManager.h"
#include "features/store/testing/StoreTestBed.h"
#include "features/store/testing/StoreTestContent.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;

constexpr const char* kConfirm = "**/ConfirmDialog/Panel/";

// Runs for each screenshot; create_directories accepts a directory that already exists, so
// repeated calls do no harm.
std::filesystem::path ScreenshotDirectory() {
  auto directory = std::filesystem::path(::testing::TempDir()) / "store-screens";
  std::filesystem::create_directories(directory);
  return directory;
}

// The UI first, so the store's player and clock sit over its harness.
class StoreScreensTest : public ::testing::Test {
 protected:
  StoreScreensTest()
      : ui(Engine::HarnessConfig{}), store([](Platform::Store::StandInStoreSettings& settings) {
          // Purchases wait on the sheet by default, which lets a test look at it and check the
          // wallet before anything is bought.
          settings.defaultPurchase = Platform::Store::PurchaseScript::Sheet();
        }) {}

  // One frame of the game: the harness's loop, then the command pipeline and its saves.
  void Frame() {
    // The harness loop runs before and after the command pipeline, so one call here advances the
    // harness by two frames and the second one sees what the commands and saves changed.
    ui.Harness.Frame();
    store.Bed.Manager().Update();
    store.Bed.Manager().WaitForSaves();
    ui.Harness.Frame();
  }
  // Completion is checked before each frame, so a task that is already done costs none. Reaching
  // the limit returns false, which makes a stuck task fail the test instead of hanging it.
  template <class T>
  bool FrameUntil(const Engine::Task<T>& task, int frames = 600) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    return task.IsCompleted();
  }

  // Declaration order decides construction, whatever the initializer list says, and destruction
  // runs in reverse: the store is gone before the harness it sits on.
  UiTestBed ui;
  StoreTestBed store;
};

TEST_F(StoreScreensTest, ThePlayerBuysOnTheStoresSheetAndTheGoodsReachTheWallet) {
  const auto init = store.Manager->Init();
  ASSERT_TRUE(FrameUntil(init));
  const auto purchase = store.Manager->PurchaseConsumable(store.Template(Content::CoinPack), "shop", nullptr);
  // The purchase stays pending until the player answers, so this loop waits for the sheet and not
  // for the task; the assertion after it catches a sheet that never opened.
  for (int i = 0; i < 10 && !store.Store->IsSheetOpen(); ++i) Frame();
  ASSERT_TRUE(ui.Harness.Find("StandInPurchaseSheet/Sheet").Visible());
  EXPECT_EQ(ui.Harness.Find("StandInPurchaseSheet/Sheet/Price").Text(), "$4.99");
  for (const ScreenSize& size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    // A frame after the resize lets the screen take its new size before the picture is taken. The
    // last size stays in force for the tap below.
    ui.Harness.Frame();
    EXPECT_TRUE(ui.Harness.Screenshot(ScreenshotDirectory() / ("purchase-sheet-" + size.Name() + ".png")));
  }
  EXPECT_EQ(store.Amount(Content::Coins), 0) << "nothing before the player buys";
  ASSERT_TRUE(ui.Harness.Tap("**/BuyButton"));
  ASSERT_TRUE(FrameUntil(purchase));
  EXPECT_TRUE(purchase.Result().Successful);
  EXPECT_EQ(store.Amount(Content::Coins), 500);
  EXPECT_FALSE(ui.Harness.Find("StandInPurchaseSheet").Exists());
  // Nothing left unconfirmed means the purchase was also closed with the store, not just granted
  // to the player.
  EXPECT_TRUE(store.Store->Ledger().Unconfirmed().empty());
}

// The simulated store over the same world, in the platform store's place.
class SimulatedStoreTest : public StoreScreensTest {
 protected:
  SimulatedStoreTest() {
    // The dialog's buttons read as a player sees them.
    localizer.SetPhrase(game::Embedded, "buttontext_ok", "OK");
    localizer.SetPhrase(game::Embedded, "buttontext_cancel", "Cancel");
    // The base fixture is already built at this point, so this replaces the manager used by the
    // code that asks the locator.
    ServiceLocator::SetIapManager(&editor);
  }
  // A destructor body runs before the members are destroyed, so the locator lets go of the editor
  // manager while it is still alive.
  ~SimulatedStoreTest() override { ServiceLocator::SetIapManager(store.Manager.get()); }

  // ASSERT_TRUE returns from the enclosing function without a value, so this helper has to be
  // void.
  void Load() {
    const auto init = editor.Init();
    ASSERT_TRUE(FrameUntil(init, 400));
  }
  bool DialogShown() { return ui.Harness.Find(std::string(kConfirm) + "CancelButton").Exists(); }

  Common::FakeLocalizer localizer;
  EditorIAPManager editor;
};

TEST_F(SimulatedStoreTest, ItLoadsInTwoAndAHalfToFourSecondsAndCountsTheCatalogueOnce) {
  const double start = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  const auto init = editor.Init();
  // Asked before the first frame has run, so the item must be available without waiting for the
  // load.
  EXPECT_TRUE(editor.GetPurchaseableItem(Content::Unbound) != nullptr) << "no platform binding is needed";
  while (!editor.HasCompletedLoading() && Engine::Clock::Main().RealtimeSinceStartupPrecise() - start < 5) Frame();
  // The loop above gives up after five seconds, so a load that never ends fails the upper bound
  // here.
  const double loaded = Engine::Clock::Main().RealtimeSinceStartupPrecise() - start;
  EXPECT_GE(loaded, 2.5);
  EXPECT_LT(loaded, 4.1);  // one frame of slack
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.Result());
  // The extra frames give a second count of the catalogue time to appear, and the exact list
  // comparison would catch it.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(store.Events(), std::vector<std::string>{"iap_catalog_loaded"});
  EXPECT_EQ(editor.Catalog().StoreFields().Get(store.Template(Content::Unbound).components().iap()).LocalizedPrice,
            "$1.99");
  const auto restore = editor.RecoverPurchases();
  // No frame runs between the call and this check: recovery must answer at once.
  ASSERT_TRUE(restore.IsCompleted());
  EXPECT_TRUE(restore.Result());
}

TEST_F(SimulatedStoreTest, DecliningTheDialogIsACancellationAndConfirmingGrants) {
  Load();
  // Drops the events counted while loading, so the list built below holds this purchase alone.
  store.Bed.Stats.Counts.clear();
  const auto declined = editor.PurchaseConsumable(store.Template(Content::Unbound), "shop", nullptr);
  Frame();
  ASSERT_TRUE(DialogShown());
  for (const ScreenSize& size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Frame();
    EXPECT_TRUE(ui.Harness.Screenshot(ScreenshotDirectory() / ("simulated-store-" + size.Name() + ".png")));
  }
  ASSERT_TRUE(ui.Harness.Tap(std::string(kConfirm) + "CancelButton"));
  ASSERT_TRUE(FrameUntil(declined));
  EXPECT_EQ(declined.Result().ErrorReason, std::optional<std::string>("UserCancelled"));
  // The dialog counts its own opening and closing in between.
  std::vector<std::string> purchaseEvents;
  // Ends up at the properties of the last "iap_" event, which the list comparison shows to be the
  // failed transaction. It points into Counts, so it must be read before more events are counted.
  const StatsProperties* failed = nullptr;
  for (const auto& count : store.Bed.Stats.Counts) {
    const std::string name = StatsNames::Of(count.Action);
    if (!name.starts_with("iap_")) continue;
    purchaseEvents.push_back(name);
    failed = &count.Properties;
  }
  EXPECT_EQ(purchaseEvents, (std::vector<std::string>{"iap_transaction_initiated", "iap_transaction_failed"}));
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(std::get<std::string>(failed->at(StatsProp::tx_error)), "Editor IAP failed");
  EXPECT_EQ(std::get<std::string>(failed->at(StatsProp::product_id)), "editor");

  const auto bought = editor.PurchaseConsumable(store.Template(Content::Unbound), "shop", nullptr);
  Frame();
  ASSERT_TRUE(ui.Harness.Tap(std::string(kConfirm) + "GreenButton"));
  ASSERT_TRUE(FrameUntil(bought));
  EXPECT_TRUE(bought.Result().Successful);
  // This is the balance after both attempts, so coins granted by the declined one would show here
  // too.
  EXPECT_EQ(store.Amount(Content::Coins), 10);
  EXPECT_TRUE(store.Bed.Analytics.Revenues.empty()) << "no revenue from the simulated store";
}

TEST_F(SimulatedStoreTest, ASubscriptionThatDoesNotActivateAnswersFalse) {
  Load();
  struct Case {
    const char* name;
    bool pipelineRuns;
    bool answer;
  };
  // The order matters: Stop is not undone, so the case with the stopped pipeline has to come last.
  for (const Case& c : {Case{"activated", true, true}, Case{"the activation cannot run", false, false}}) {
    SCOPED_TRACE(c.name);
    if (!c.pipelineRuns) store.Bed.Manager().Stop();
    const auto bought = editor.PurchaseSubscription(store.Template(Content::Monthly), "renew_subscription");
    Frame();
    ASSERT_TRUE(ui.Harness.Tap(std::string(kConfirm) + "GreenButton"));
    ASSERT_TRUE(FrameUntil(bought));
    EXPECT_EQ(bought.Result(), c.answer);
  }
  // Two confirmed dialogs leave one subscription: the first case activates it and the second adds
  // nothing to the record.
  EXPECT_EQ(store.Bed.Record().subscriptions().active_subscriptions_size(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
