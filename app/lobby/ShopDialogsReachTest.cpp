// From the lobby of the booted game, by taps, with the store stand-in selling: the skip-its counter of the home
// tab opens the skip-its shop, whose pack is bought; a shop item the player's coins do not cover offers the
// cheapest coin package that does, which is bought; with a better-paying video loaded, the wheel pill opens the
// deluxe wheel, whose spin for the video pays its prize; a spin asked of a player without skip-its offers one in
// place of the video, bought from their shop, spent once; the spring offer on the feature bar sells its packages
// one at a time; a piggy bank saved to its price is bought from the carousel and says its next tier is on. Each
// pays once.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/ads/SpawnRewardedVideo.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/shop/GenericPackageDialog.h"
#include "features/shop/LTOHUDButton.h"
#include "features/shop/PiggyBankCarouselItem.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopItemViewBase.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/shop/ShopManager.h"
#include "game/templates/content_grants.pb.h"
#include "match/screen/IRewardedVideoAds.h"
#include "platform/store/PurchaseScript.h"
#include "platform/store/PurchaseSheet.h"
#include "platform/store/StandInStore.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Past the skip-its (level 4) and short of the league.
constexpr int kLevels = 10;
// The skip-its shop's first pack and the coin package that covers a small shortfall, as our content sells them.
constexpr std::int32_t kSmallSkipItsPack = 5;
constexpr std::int32_t kSmallCoinPackage = 500;
// Our content's spring offer, its first package, and how long the welcome offer before it runs.
constexpr std::int32_t kSpringOffer = 150011;  // e_LtoBundleSpring of data/ContentIds.tsv
constexpr std::int32_t kOfferBundleCoins = 600;
constexpr std::int32_t kOfferBundleHints = 5;
constexpr std::int64_t kWelcomeOfferSeconds = 172800;

class ShopDialogsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  ShopDialogsReachTest() { OpenTheStore(); }

  static std::int32_t Held(std::int32_t resource) {
    return GameState::Player()->GetResourceValue(resource, GameTime::Now(), true);
  }
  static bool AssetShown(const char* asset) {
    return TopDialog() != nullptr && TopDialog()->BaseParameters() != nullptr &&
           TopDialog()->BaseParameters()->AssetName == asset;
  }
  // What the player holds of each resource a wheel pays out.
  using Holdings = std::map<std::int32_t, std::int32_t>;
  static Holdings HeldOfTheWheels() {
    Holdings held;
    for (std::int32_t resource : {KnownETs::Coins, KnownETs::ResourceHint, KnownETs::ResourceSkipIts,
                                  KnownETs::ResourceSwap, KnownETs::ResourceTimeExtend})
      held[resource] = Held(resource);
    return held;
  }
  // The prize the shown wheel lands on, once it is picked.
  static void WatchThePrize(std::optional<game::Grant>& prize) {
    auto* wheel = dynamic_cast<PrizeWheelDialog*>(TopDialog());
    ASSERT_TRUE(wheel != nullptr && wheel->prizeWheel);
    wheel->prizeWheel->SetOnGrantPicked([&prize](const game::Grant& grant, const std::string&) { prize = grant; });
  }
  static Holdings With(Holdings held, const game::Grant& prize) {
    held[prize.grant_subject_id()] += prize.grant_amount();
    return held;
  }
  static bool TopIs(const char* type) { return TopDialog() != nullptr && TopDialog()->TypeName() == type; }
  // The store's sheet over the game: the player buys.
  bool BuyOnTheSheet() {
    const std::string buy = std::string("**/") + Platform::Store::PurchaseSheet::RootName + "/**/BuyButton";
    if (!FramesUntil([&] { return !Showing(buy).empty(); }, 3000)) return false;
    Shoot("store-purchase-sheet");
    return TapShowing(buy);
  }
  static void ScrollTo(ShopDialog& shop, const std::string& itemId) {
    if (!shop.List || !shop.List->Scroller) return;
    const auto& items = shop.List->Items();
    for (std::size_t index = 0; index < items.size(); ++index) {
      const auto* item = dynamic_cast<const ShopViewItem*>(items[index].get());
      if (item != nullptr && item->ShopItem.item_id() == itemId)
        shop.List->Scroller->JumpToDataIndex(static_cast<int>(index));
    }
  }
  // A sale's celebration, once it shows, tapped away as the player does.
  bool TapAwayTheCelebration() {
    if (!FramesUntil([] { return TopIs("IAPCelebrationDialog"); }, 3000)) return false;
    BaseDialog* celebration = TopDialog();
    // Its first moments catch the taps, so the player taps until it goes.
    return FramesUntil(
        [&] {
          if (TopDialog() != celebration) return true;
          TapShowing(celebration->GetNode().Path() + "/Underlay");
          return false;
        },
        600);
  }
  // The shop tab's row selling that item, scrolled into sight; "" for none.
  std::string ShopRow(const std::string& itemId) {
    std::string found;
    FramesUntil(
        [&] {
          for (ShopDialog* shop : Lobby()->GetNode().GetComponentsInChildren<ShopDialog>()) ScrollTo(*shop, itemId);
          for (ShopItemViewBase* view : Lobby()->GetNode().GetComponentsInChildren<ShopItemViewBase>()) {
            if (view->ViewItem() != nullptr && view->Item().item_id() == itemId &&
                harness.Find(view->GetNode().Path()).Visible())
              found = view->GetNode().Path();
          }
          return !found.empty();
        },
        3000);
    return found;
  }
};

TEST_F(ShopDialogsReachTest, TheSkipItsCounterOpensTheirShopWhosePackIsBoughtAndPaidOnce) {
  BootToTheLobbyAt(kLevels);
  const std::string counter = "**/Panels/Home/**/Counters/SkipIts/**/Amount";
  ASSERT_TRUE(FramesUntil([&] { return !Showing(counter).empty(); }, 600)) << "the home tab counts the skip-its";
  Shoot("lobby-skip-its-counter");
  const std::int32_t held = Held(KnownETs::ResourceSkipIts);
  ASSERT_TRUE(TapShowing("**/Panels/Home/**/Counters/SkipIts/*"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("SkipItsShopDialog"); }, 600));
  FramesUntil([] { return false; }, 60);
  Shoot("skip-its-shop");
  BaseDialog* shop = TopDialog();
  ASSERT_TRUE(TapShowing(shop->GetNode().Path() + "/**/Pack0"));
  ASSERT_TRUE(BuyOnTheSheet());
  ASSERT_TRUE(FramesUntil([&] { return Held(KnownETs::ResourceSkipIts) != held; }, 3000)) << "the pack is paid";
  EXPECT_EQ(Held(KnownETs::ResourceSkipIts), held + kSmallSkipItsPack);
  // The sale's celebration, then the lobby; nothing is paid twice on the way.
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_EQ(Held(KnownETs::ResourceSkipIts), held + kSmallSkipItsPack);
  EXPECT_TRUE(harness.Find(counter).Visible());
}

TEST_F(ShopDialogsReachTest, AShopItemTheCoinsDoNotCoverOffersTheCheapestPackageThatDoesWhichIsBoughtAndPaidOnce) {
  BootToTheLobbyAt(kLevels);
  // 40 coins, 100 short of ten hints.
  Await(game::Enqueue(GrantResourceCommand::Create(KnownETs::Coins, 40 - Held(KnownETs::Coins), "test")));
  ASSERT_EQ(Held(KnownETs::Coins), 40);
  ASSERT_TRUE(Lobby()->ShopTabButton);
  ASSERT_TRUE(harness.Tap(Lobby()->ShopTabButton->GetNode().Path()));
  const std::string row = ShopRow("hints_10");
  ASSERT_FALSE(row.empty()) << "the shop tab sells ten hints";
  ASSERT_TRUE(TapShowing(row + "/**/NormalPurchaseButton*"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("GenericPackageDialog"); }, 600))
      << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  FramesUntil([] { return false; }, 60);
  Shoot("shop-out-of-coins-package");
  const auto* package = dynamic_cast<GenericPackageDialog*>(TopDialog());
  ASSERT_NE(package, nullptr);
  ASSERT_TRUE(package->HeaderText && package->DescriptionText);
  EXPECT_EQ(package->HeaderText->Text(), "Purse of Coins") << "the package's own name";
  EXPECT_EQ(package->DescriptionText->Text(), "500 coins to keep playing");
  const std::int32_t hints = Held(KnownETs::ResourceHint);
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/Buy"));
  ASSERT_TRUE(BuyOnTheSheet());
  ASSERT_TRUE(FramesUntil([] { return Held(KnownETs::Coins) != 40; }, 3000)) << "the package is paid";
  EXPECT_EQ(Held(KnownETs::Coins), 40 + kSmallCoinPackage);
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_EQ(Held(KnownETs::Coins), 40 + kSmallCoinPackage) << "paid once";
  EXPECT_EQ(Held(KnownETs::ResourceHint), hints) << "the hints wait for the player's next tap";
}

TEST_F(ShopDialogsReachTest, WithABetterPayingVideoLoadedTheWheelPillOpensTheDeluxeWheelWhoseSpinPaysItsPrizeOnce) {
  // A player where no consent form stands before the ads.
  prepare = [](StartupContext& startup) { startup.ConsentSettings.inRegulatedRegion = false; };
  BootToTheLobbyAt(kLevels);
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return ads->IsHighCPMRewardedAdSlotReady(); }, 6000)) << "the ads load their units";
  ASSERT_TRUE(TapShowing("**/Panels/Home/**/PrizeWheelPill"));
  ASSERT_TRUE(FramesUntil([] { return AssetShown(PrizeWheelDialog::DeluxeAsset); }, 600))
      << (TopDialog() != nullptr ? TopDialog()->BaseParameters()->AssetName : "no dialog");
  FramesUntil([] { return false; }, 60);
  Shoot("deluxe-prize-wheel");
  std::optional<game::Grant> prize;
  WatchThePrize(prize);
  const Holdings before = HeldOfTheWheels();
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/SpinButton"));
  // Outside production a confirmation stands in for the video.
  ASSERT_TRUE(FramesUntil([] { return TopIs("ConfirmDialog"); }, 600));
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/GreenButton"));
  ASSERT_TRUE(FramesUntil([&] { return prize && HeldOfTheWheels() == With(before, *prize); }, 3000))
      << "the spin pays its prize";
  // The prize's celebration, then the lobby; nothing more is paid.
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_EQ(HeldOfTheWheels(), With(before, *prize));
}

TEST_F(ShopDialogsReachTest, AWheelSpinOffersASkipItInPlaceOfTheVideoWhichIsBoughtSpentOnceAndPaysThePrize) {
  BootToTheLobbyAt(kLevels);
  // The variant that interrupts a video for a player who holds no skip-it.
  (*GameState::Player()->Record().mutable_experiment_overrides())[SpawnRewardedVideo::SkipItsExperiment] = 2;
  ASSERT_EQ(Held(KnownETs::ResourceSkipIts), 0);
  ASSERT_TRUE(TapShowing("**/Panels/Home/**/PrizeWheelPill"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("PrizeWheelDialog"); }, 600));
  std::optional<game::Grant> prize;
  WatchThePrize(prize);
  Holdings expected = HeldOfTheWheels();
  // Bought five, one spent in place of the video.
  expected[KnownETs::ResourceSkipIts] += kSmallSkipItsPack - 1;
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/SpinButton"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("SkipItsInterruptDialog"); }, 600))
      << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  FramesUntil([] { return false; }, 60);
  Shoot("skip-its-interrupt");
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/SkipButton"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("SkipItsShopDialog"); }, 600)) << "none held: their shop first";
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/Pack0"));
  ASSERT_TRUE(BuyOnTheSheet());
  // The pack's celebration, tapped away, then the wheel spins.
  ASSERT_TRUE(TapAwayTheCelebration());
  ASSERT_TRUE(FramesUntil([&] { return prize && HeldOfTheWheels() == With(expected, *prize); }, 3000))
      << "the spin pays its prize";
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_EQ(HeldOfTheWheels(), With(expected, *prize));
}

TEST_F(ShopDialogsReachTest, TheSpringOfferOnTheBarOpensItsPackagesOfWhichOneIsBoughtOnceAndTheOtherStaysOnSale) {
  BootToTheLobbyAt(kLevels);
  // Past the welcome offer's two days, inside the spring offer's three: the bar shows the spring offer.
  MoveTheClocks(kWelcomeOfferSeconds + 3600);
  const std::string offer = "**/FeatureBarCanvas/**/Buttons/OffersHud/Strip/Group0/*/Face";
  const auto springOnTheBar = [&] {
    for (LTOHUDButton* button :
         harness.Find("**/FeatureBarCanvas").All().front()->GetComponentsInChildren<LTOHUDButton>())
      if (button->GetNode().ActiveInHierarchy() && button->State().entity_template_id() == kSpringOffer) return true;
    return false;
  };
  ASSERT_TRUE(FramesUntil([&] { return springOnTheBar() && !Showing(offer).empty(); }, 3000));
  Shoot("feature-bar-spring-offer");
  ASSERT_TRUE(TapShowing(offer));
  ASSERT_TRUE(FramesUntil([] { return TopIs("MultiOfferLTODialog"); }, 600))
      << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  FramesUntil([] { return false; }, 60);
  Shoot("multi-offer-dialog");
  BaseDialog* dialog = TopDialog();
  const std::int32_t coins = Held(KnownETs::Coins);
  const std::int32_t hints = Held(KnownETs::ResourceHint);
  ASSERT_TRUE(TapShowing(dialog->GetNode().Path() + "/**/Slot0/PurchaseButton"));
  ASSERT_TRUE(BuyOnTheSheet());
  ASSERT_TRUE(FramesUntil([&] { return Held(KnownETs::Coins) != coins; }, 3000)) << "the package is paid";
  EXPECT_EQ(Held(KnownETs::Coins), coins + kOfferBundleCoins);
  EXPECT_EQ(Held(KnownETs::ResourceHint), hints + kOfferBundleHints);
  // A sale closes the offer; its celebration, then the lobby, whose bar keeps the offer with a package left.
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_EQ(Held(KnownETs::Coins), coins + kOfferBundleCoins) << "paid once";
  ASSERT_TRUE(FramesUntil([&] { return springOnTheBar() && !Showing(offer).empty(); }, 600))
      << "an offer not sold out stays on the bar";
  ASSERT_TRUE(TapShowing(offer));
  ASSERT_TRUE(FramesUntil([] { return TopIs("MultiOfferLTODialog"); }, 600));
  FramesUntil([] { return false; }, 60);
  Shoot("multi-offer-dialog-one-bought");
  dialog = TopDialog();
  EXPECT_TRUE(Showing(dialog->GetNode().Path() + "/**/Slot0/PurchaseButton").empty()) << "sold";
  EXPECT_FALSE(Showing(dialog->GetNode().Path() + "/**/Slot0/SoldOut").empty());
  EXPECT_FALSE(Showing(dialog->GetNode().Path() + "/**/Slot1/PurchaseButton").empty()) << "still on sale";
}

TEST_F(ShopDialogsReachTest, ABankSavedToItsPriceIsBoughtFromTheCarouselPaysItsSavingsOnceAndOpensItsNextTier) {
  BootToTheLobbyAt(kLevels);
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  ASSERT_NE(bank, nullptr);
  // What the coins of a few matches would have put in: the bank's price.
  Await(bank->Fill(bank->GetComponent().purchase_amount() - bank->GetState(nullptr).amount()));
  ASSERT_TRUE(bank->CanPurchase());
  const std::string page = CarouselPage<PiggyBankCarouselItem>();
  ASSERT_FALSE(page.empty()) << "the carousel shows the bank";
  ASSERT_TRUE(harness.Tap(page + "/Face"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("PiggyBankDialog"); }, 600));
  const std::int32_t coins = Held(KnownETs::Coins);
  // Its price is below its fill, so it pays all it saved.
  const std::int32_t saved = bank->GetState(nullptr).amount();
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/Buy"));
  ASSERT_TRUE(BuyOnTheSheet());
  ASSERT_TRUE(TapAwayTheCelebration());
  ASSERT_TRUE(FramesUntil([] { return TopIs("PiggyBankPurchasedDialog"); }, 600))
      << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  FramesUntil([] { return false; }, 60);
  Shoot("piggy-bank-purchased");
  EXPECT_EQ(Held(KnownETs::Coins), coins + saved);
  EXPECT_EQ(bank->GetTier(), 2);
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_EQ(Held(KnownETs::Coins), coins + saved) << "paid once";
  EXPECT_EQ(bank->GetState(nullptr).amount(), 0) << "the bank starts again empty";
}

}  // namespace
}  // namespace Vevidu::Game
