// The offer dialogs whose sale waits on the store's sheet: the back key under
// the sheet leaves the dialog open, and a dialog torn down while the sheet is
// up still has its goods granted once and its caller told the truth.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "features/shop/GenericPackageDialog.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/shop/SkipItsShopDialog.h"
#include "features/shop/StarterBundlePromptDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "platform/store/PurchaseScript.h"
#include "platform/store/PurchaseSheet.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;
using Platform::Store::PurchaseScript;

struct Seller {
  const char* name;
  const char* product;
  // Opens the dialog; the answer its caller waits for, when it has one.
  std::function<std::optional<Engine::Task<bool>>(OfferDialogTestBed&)> open;
  std::function<BaseDialog*(OfferDialogTestBed&)> live;
  std::function<void(BaseDialog&)> buy;
  std::int32_t resource;
  std::int32_t granted;
};

std::vector<Seller> Sellers() {
  return {
      {"starter bundle", "e_iap_starter",
       [](OfferDialogTestBed&) { return std::optional(StarterBundlePromptDialog::Display(Content::Starter)); },
       [](OfferDialogTestBed& bed) -> BaseDialog* { return bed.Live<StarterBundlePromptDialog>(); },
       [](BaseDialog& dialog) { dynamic_cast<StarterBundlePromptDialog&>(dialog).OnOkClicked(); }, Content::Coins, 300},
      {"generic package", "e_iap_package",
       [](OfferDialogTestBed&) { return std::optional(GenericPackageDialog::Display(Content::Package)); },
       [](OfferDialogTestBed& bed) -> BaseDialog* { return bed.Live<GenericPackageDialog>(); },
       [](BaseDialog& dialog) { dynamic_cast<GenericPackageDialog&>(dialog).OnPurchaseClicked(); }, Content::Gems, 500},
      {"skip-its shop", "e_iap_skip_its_01",
       [](OfferDialogTestBed& bed) {
         (*bed.Bed().Record().mutable_counters())[Content::SkipItsOpen] = 1;
         return std::optional(SkipItsShopDialog::Display());
       },
       [](OfferDialogTestBed& bed) -> BaseDialog* { return bed.Live<SkipItsShopDialog>(); },
       [](BaseDialog& dialog) { dynamic_cast<SkipItsShopDialog&>(dialog).OnPurchaseClicked(0); },
       KnownETs::ResourceSkipIts, 5},
      {"piggy bank", "e_iap_piggy",
       [](OfferDialogTestBed& bed) -> std::optional<Engine::Task<bool>> {
         auto filled = bed.piggyBank.Fill(600);
         bed.shop.FrameUntil(filled);
         PiggyBankDialog::Display("hud_pill");
         return std::nullopt;
       },
       [](OfferDialogTestBed& bed) -> BaseDialog* { return bed.Live<PiggyBankDialog>(); },
       [](BaseDialog& dialog) { dynamic_cast<PiggyBankDialog&>(dialog).OnPurchaseClicked(); }, Content::Coins, 600},
  };
}

// Opens the seller's dialog and buys until the store's sheet is up; null when it never came.
BaseDialog* UpToTheSheet(OfferDialogTestBed& bed, const Seller& seller, std::optional<Engine::Task<bool>>& answer) {
  bed.shop.store.Store->ScriptPurchase(seller.product, PurchaseScript::Sheet());
  answer = seller.open(bed);
  bed.shop.Frames(3);
  BaseDialog* dialog = seller.live(bed);
  if (dialog == nullptr) return nullptr;
  seller.buy(*dialog);
  if (!bed.shop.FrameUntil([&] { return bed.shop.store.Store->IsSheetOpen(); })) return nullptr;
  return dialog;
}

bool BuyOnTheSheet(OfferDialogTestBed& bed) {
  return bed.shop.ui.Harness.Tap(std::string("**/") + Platform::Store::PurchaseSheet::RootName + "/**/BuyButton");
}

TEST(OfferStorePurchaseTest, TheBackKeyUnderTheStoresSheetLeavesTheSellingDialogOpen) {
  for (const Seller& seller : Sellers()) {
    SCOPED_TRACE(seller.name);
    OfferDialogTestBed bed;
    const std::int32_t before = bed.shop.Amount(seller.resource);
    std::optional<Engine::Task<bool>> answer;
    ASSERT_NE(UpToTheSheet(bed, seller, answer), nullptr);
    bed.shop.ui.UI.OnEscapePressed();  // the back key, as the game loop hands it over
    bed.shop.Frames(3);
    if (seller.live(bed) == nullptr) {
      ADD_FAILURE() << "the sheet is modal: the dialog under it stays";
      continue;
    }
    if (answer) EXPECT_FALSE(answer->IsCompleted());
    ASSERT_TRUE(BuyOnTheSheet(bed));
    ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
    bed.CloseCelebration();
    bed.shop.Frames(5);
    EXPECT_EQ(bed.shop.Amount(seller.resource), before + seller.granted) << "granted once";
    if (answer) {
      ASSERT_TRUE(bed.shop.FrameUntil(*answer, 60));
      EXPECT_TRUE(answer->Result()) << "the caller hears it was bought";
    }
  }
}

// As a restart does: the dialog goes without closing while the store still holds the sale.
TEST(OfferStorePurchaseTest, ADialogTornDownMidSaleStillHasItsGoodsAndTellsItsCaller) {
  for (const bool buys : {true, false}) {
    for (const Seller& seller : Sellers()) {
      SCOPED_TRACE(std::string(seller.name) + (buys ? ", bought" : ", cancelled"));
      OfferDialogTestBed bed;
      const std::int32_t before = bed.shop.Amount(seller.resource);
      std::optional<Engine::Task<bool>> answer;
      BaseDialog* dialog = UpToTheSheet(bed, seller, answer);
      ASSERT_NE(dialog, nullptr);
      Engine::Object::Destroy(&dialog->GetNode());
      bed.shop.Frames(3);
      ASSERT_EQ(seller.live(bed), nullptr);
      const std::string cancel = std::string("**/") + Platform::Store::PurchaseSheet::RootName + "/**/CancelButton";
      ASSERT_TRUE(buys ? BuyOnTheSheet(bed) : bed.shop.ui.Harness.Tap(cancel));
      bed.shop.Frames(30);
      bed.CloseAlert();
      bed.CloseCelebration();
      bed.shop.Frames(5);
      EXPECT_EQ(bed.shop.Amount(seller.resource), before + (buys ? seller.granted : 0));
      if (answer) {
        EXPECT_TRUE(bed.shop.FrameUntil(*answer, 60)) << "the caller is never left waiting";
        if (answer->IsCompleted()) EXPECT_EQ(answer->Result(), buys);
      }
    }
  }
}

// A restart while the busy overlay fades in frees the store and the content the product came from before the
// sale is asked for: the sale goes to the new run's store. (The piggy bank sells
// through its manager, whose flows end with it.)
TEST(OfferStorePurchaseTest, ARestartWhileTheOverlayFadesInLeavesTheSaleToTheNewRun) {
  for (const Seller& seller : Sellers()) {
    if (std::string(seller.product) == "e_iap_piggy") continue;
    SCOPED_TRACE(seller.name);
    OfferDialogTestBed bed;
    const std::int32_t before = bed.shop.Amount(seller.resource);
    (void)seller.open(bed);
    bed.shop.Frames(3);
    BaseDialog* dialog = seller.live(bed);
    ASSERT_NE(dialog, nullptr);
    seller.buy(*dialog);
    bed.shop.Frame();
    ASSERT_NE(LoadingScreen::Instance(), nullptr) << "the overlay fades in";
    bed.shop.store.Restart();
    bed.shop.store.Store->ScriptPurchase(seller.product, PurchaseScript::Sheet());
    ASSERT_TRUE(bed.shop.store.Initialize());
    ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.store.Store->IsSheetOpen(); }))
        << "the new run's store sells";
    ASSERT_TRUE(
        bed.shop.ui.Harness.Tap(std::string("**/") + Platform::Store::PurchaseSheet::RootName + "/**/CancelButton"));
    bed.shop.Frames(30);
    bed.CloseAlert();
    bed.shop.Frames(5);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "no overlay is left taking every tap";
    EXPECT_EQ(bed.shop.Amount(seller.resource), before) << "a cancelled sale grants nothing";
  }
}

}  // namespace
}  // namespace Vevidu::Game
