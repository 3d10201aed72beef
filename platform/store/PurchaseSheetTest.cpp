/*
 * Runs a store whose default purchase opens the sheet, then drives that sheet through the harness
 * by tapping buttons and advancing frames. The fixture finishes initialisation and clears the
 * recorded callbacks, so each test sees just what its own purchases cause. Answers arrive through
 * the dispatcher, so the tests run frames between an action and its check.
 */
#include "platform/store/PurchaseSheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "platform/store/StandInStore.h"
#include "platform/store/testing/RecordingStoreListener.h"

namespace Platform::Store {
namespace {

// The store of the game window: the sheet asks the player.
class PurchaseSheetTest : public ::testing::Test {
 protected:
  PurchaseSheetTest() {
    harness_.Frame();
    const auto name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The test name and process id keep ledgers of tests running in parallel apart.
    directory_ = std::filesystem::temp_directory_path() / ("purchase-sheet-" + name + "-" + std::to_string(::getpid()));
    // A leftover ledger could bring back unconfirmed sales at initialisation and add callbacks the
    // test did not cause.
    std::filesystem::remove_all(directory_);
    StandInStoreSettings settings;
    settings.ledgerDirectory = directory_;
    settings.signingKey = "test-only receipt key";
    // Storefront and locale are fixed, so the price text does not depend on the machine's region
    // or language.
    settings.storefront = "DE";
    settings.locale = "de-DE";
    settings.catalogue = StoreCatalogue::Sample("app.test");
    settings.defaultPurchase = PurchaseScript::Sheet();
    store_ = std::make_unique<StandInStore>(settings);
    ConfigurationBuilder builder;
    // The key must equal the store's storeName, which is GooglePlay by default, or the product is
    // skipped.
    builder.AddProduct("gems_large", ProductType::Consumable, {{"GooglePlay", "app.test.gems_large"}});
    store_->Initialize(listener_, builder);
    harness_.Frame();
    listener_.callbacks.clear();
  }
  ~PurchaseSheetTest() override {
    // The store goes before its directory, because its ledger keeps its file there.
    store_.reset();
    std::filesystem::remove_all(directory_);
  }

  // Declared ahead of the store so that the engine is up before the store is made and outlives it.
  Engine::Harness harness_;
  std::filesystem::path directory_;
  Testing::RecordingStoreListener listener_;
  std::unique_ptr<StandInStore> store_;
};

TEST_F(PurchaseSheetTest, ShowsTheProductAndItsLocalizedPriceOverTheGame) {
  store_->InitiatePurchase("gems_large");
  harness_.Frame();
  EXPECT_TRUE(harness_.Find("StandInPurchaseSheet/Sheet").Visible());
  EXPECT_EQ(harness_.Find("StandInPurchaseSheet/Sheet/Title").Text(), "Chest of Gems");
  // German format: a decimal comma, then a no-break space before the euro sign.
  EXPECT_EQ(harness_.Find("StandInPurchaseSheet/Sheet/Price").Text(), "21,99\u00A0\u20AC");
  EXPECT_TRUE(harness_.Find("**/BuyButton").Visible());
  EXPECT_TRUE(harness_.Find("**/CancelButton").Visible());
  // Nothing is answered while the player looks at the sheet.
  harness_.Advance(30);
  EXPECT_TRUE(listener_.callbacks.empty());
}

TEST_F(PurchaseSheetTest, BuyAndCancelAnswerOnceAndCloseTheSheet) {
  struct Case {
    const char* button;
    const char* callback;
  };
  const Case cases[] = {{"**/BuyButton", "ProcessPurchase gems_large"},
                        {"**/CancelButton", "OnPurchaseFailed gems_large UserCancelled"}};
  for (const auto& c : cases) {
    listener_.callbacks.clear();
    store_->InitiatePurchase("gems_large");
    harness_.Frame();
    ASSERT_TRUE(harness_.Tap(c.button)) << c.button;
    harness_.Frame(3);
    // Comparing the whole list shows that there was exactly one callback, not merely that the
    // expected one is present.
    EXPECT_EQ(listener_.Whats(), std::vector<std::string>{c.callback}) << c.button;
    EXPECT_FALSE(harness_.Find("StandInPurchaseSheet").Exists()) << c.button;
    EXPECT_FALSE(store_->IsSheetOpen());
  }
}

TEST_F(PurchaseSheetTest, TheSheetIsModalOverTheGamesOwnButtons) {
  Engine::NodeBuilder game(Engine::Node::Create("Game"));
  game.Canvas(0).Add<Engine::CanvasScaler>();
  game.Child("Play").Anchor(Engine::AnchorPreset::Center).Size(400, 200).Image(Engine::Color(0, 1, 0, 1)).Button();
  harness_.Frame();
  // This tap proves the button works without the sheet, so the refused tap below can be put down
  // to the backdrop.
  ASSERT_TRUE(harness_.Tap("Game/Play"));
  store_->InitiatePurchase("gems_large");
  harness_.Frame();
  EXPECT_FALSE(harness_.Tap("Game/Play"));
  ASSERT_TRUE(harness_.Tap("**/CancelButton"));
  // The answer is posted and the nodes are destroyed in the frames after the tap, so the game's
  // button is free again after them.
  harness_.Frame(2);
  EXPECT_TRUE(harness_.Tap("Game/Play"));
}

TEST_F(PurchaseSheetTest, ASecondPurchaseWhileTheSheetIsOpenIsRefused) {
  store_->InitiatePurchase("gems_large");
  harness_.Frame();
  store_->InitiatePurchase("gems_large");
  harness_.Frame();
  EXPECT_EQ(listener_.Whats(), std::vector<std::string>{"OnPurchaseFailed gems_large ExistingPurchasePending"});
  // The refusal must leave the first sheet standing and not stack a second one over it.
  EXPECT_EQ(harness_.Find("StandInPurchaseSheet").Count(), 1);
}

}  // namespace
}  // namespace Platform::Store
