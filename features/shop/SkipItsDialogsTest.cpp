// The skip-its interrupt, shop and offer over the stand-in store, headless:
// when the offer may show, what each sells and what each answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/TimeSpan.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/SkipItsInterruptDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "features/shop/SkipItsShopDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "platform/store/PurchaseScript.h"
#include "player/Player.h"
#include "player/testing/BatchEndProbe.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;
using Platform::Store::PurchaseScript;

// A player with the skip-its feature open and the given skip-its.
struct SkipItsBed {
  // Writes straight into the player's record, so a test starts from an exact state without playing
  // through the commands that lead to it.
  explicit SkipItsBed(std::int32_t held = 0, bool open = true) {
    (*bed.Bed().Record().mutable_counters())[Content::SkipItsOpen] = open ? 1 : 0;
    SetHeld(held);
  }
  void SetHeld(std::int32_t held) { (*bed.Bed().Record().mutable_wallet())[KnownETs::ResourceSkipIts] = held; }
  std::int32_t Held() { return bed.shop.Amount(KnownETs::ResourceSkipIts); }
  std::int32_t Shown() { return bed.Bed().Player().GetCounterValue(SkipItsOfferDialog::CounterKey); }
  void SetShown(std::int32_t shown) {
    (*bed.Bed().Record().mutable_counters())[SkipItsOfferDialog::CounterKey] = shown;
  }
  // The next showing's earliest time, in seconds from now.
  void SetTimerFromNow(std::int64_t seconds) {
    // A negative value puts the timer in the past, and 0 puts it at the present moment, the
    // boundary at which a showing is already allowed.
    const auto now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(GameTime::Now()));
    (*bed.Bed().Record().mutable_client_timers())[SkipItsOfferDialog::TimerKey] = now + seconds;
  }

  OfferDialogTestBed bed;
};

TEST(SkipItsOfferDialogTest, CanShowFollowsTheFeatureTheBalanceTheCounterAndTheTimer) {
  struct Case {
    const char* name;
    bool open;
    std::int32_t held;
    std::int32_t shown;
    // When empty, the timer is not written at all, as for a player who has never seen the offer.
    std::optional<std::int64_t> timerFromNow;
    bool canShow;
  };
  // The counter holds the showings so far, so 3 means the fourth comes next and 4 ends the offer.
  // Holding skip-its blocks just the first showing: 1 held at counter 0 gives false, 5 held at
  // counter 2 gives true. A locked feature refuses whatever the rest says.
  const std::vector<Case> cases = {
      {"locked", false, 0, 0, std::nullopt, false},
      {"locked, later showing", false, 0, 2, -60, false},
      {"first showing with skip-its held", true, 1, 0, std::nullopt, false},
      {"first showing, none held", true, 0, 0, std::nullopt, true},
      {"third showing, skip-its held, timer past", true, 5, 2, -60, true},
      {"fourth showing", true, 0, 3, -60, true},
      {"bought or shown four times", true, 0, 4, std::nullopt, false},
      {"timer exactly now", true, 0, 1, 0, true},
      {"timer a second ahead", true, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps counters and timers from carrying over.
    SkipItsBed skipIts(c.held, c.open);
    skipIts.SetShown(c.shown);
    if (c.timerFromNow) skipIts.SetTimerFromNow(*c.timerFromNow);
    EXPECT_EQ(SkipItsOfferDialog::CanShow(), c.canShow);
  }
}

TEST(SkipItsOfferDialogTest, AShowingCountsAndBlocksTheNextForEightHours) {
  SkipItsBed skipIts;
  ASSERT_TRUE(SkipItsOfferDialog::CanShow());
  auto closed = SkipItsOfferDialog::Display();
  skipIts.bed.shop.Frames(3);
  auto* dialog = skipIts.bed.Live<SkipItsOfferDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->priceLabel->Text(), "$0.99");
  dialog->Close();
  ASSERT_TRUE(skipIts.bed.shop.FrameUntil(closed, 20)) << "the caller hears the close without a purchase";
  // The result is true although nothing was bought, unlike the skip-its shop, whose result tells
  // whether a purchase was made.
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(skipIts.Shown(), 1);
  EXPECT_FALSE(SkipItsOfferDialog::CanShow());
  // Eight hours are 28800 seconds. The checks fall at about 28740 and 28860, a minute to either
  // side, so the time spent on the frames above does not matter.
  skipIts.bed.Advance(8 * 3600 - 60);
  EXPECT_FALSE(SkipItsOfferDialog::CanShow());
  skipIts.bed.Advance(120);
  EXPECT_TRUE(SkipItsOfferDialog::CanShow());
}

TEST(SkipItsOfferDialogTest, BuyingCelebratesThenEndsTheOfferForGood) {
  SkipItsBed skipIts;
  auto closed = SkipItsOfferDialog::Display();
  skipIts.bed.shop.Frames(3);
  skipIts.bed.Live<SkipItsOfferDialog>()->OnPurchaseClicked();
  ASSERT_TRUE(skipIts.bed.shop.FrameUntil([&] { return skipIts.bed.shop.Celebration() != nullptr; }));
  EXPECT_FALSE(closed.IsCompleted()) << "the dialog waits for the celebration";
  EXPECT_EQ(skipIts.Shown(), SkipItsOfferDialog::BoughtCounter) << "the sale has ended the offer already";
  skipIts.bed.CloseCelebration();
  ASSERT_TRUE(skipIts.bed.shop.FrameUntil(closed, 60));
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(skipIts.Held(), 10);
  EXPECT_EQ(skipIts.Shown(), SkipItsOfferDialog::BoughtCounter);
  // Nine hours is past the timer's eight, so the refusal that follows comes from the counter and
  // not from the timer.
  skipIts.bed.Advance(9 * 3600);
  EXPECT_FALSE(SkipItsOfferDialog::CanShow());
}

// A kill right after the sale's batch must not leave the offer to sell again: it ends with its goods.
TEST(SkipItsOfferDialogTest, TheOfferEndsInTheSameBatchThatGrantsItsGoods) {
  SkipItsBed skipIts;
  auto closed = SkipItsOfferDialog::Display();
  skipIts.bed.shop.Frames(3);
  // Created once the dialog is up, so that it watches the purchase. It is declared after the bed
  // and therefore destroyed first, which keeps the player and the captured reference valid for as
  // long as it exists.
  BatchEndProbe probe(skipIts.bed.Bed().Player(), [&skipIts] {
    // Goods and counter must agree each time the probe runs: both conditions false before the
    // sale, both true after it. The bed starts with no skip-its, so a positive balance can come
    // only from the sale.
    EXPECT_EQ(skipIts.Held() > 0, skipIts.Shown() == SkipItsOfferDialog::BoughtCounter)
        << "held " << skipIts.Held() << ", counter " << skipIts.Shown();
  });
  skipIts.bed.Live<SkipItsOfferDialog>()->OnPurchaseClicked();
  ASSERT_TRUE(skipIts.bed.shop.FrameUntil([&] { return skipIts.bed.shop.Celebration() != nullptr; }));
  skipIts.bed.CloseCelebration();
  ASSERT_TRUE(skipIts.bed.shop.FrameUntil(closed, 60));
  EXPECT_EQ(skipIts.Held(), 10);
  // Guards against a vacuous pass: without commands seen by the probe, the check inside it might
  // not have run.
  EXPECT_GT(probe.CommandsSeen(), 0);
}

TEST(SkipItsShopDialogTest, EachPositionSellsItsPackAndOthersDoNothing) {
  struct Case {
    int index;
    std::int32_t bought;  // skip-its; 0: no purchase
  };
  // Positions 0 to 2 are the packs; 3 and -1 lie just outside on either side and must sell
  // nothing.
  for (const Case& c : std::vector<Case>{{0, 5}, {1, 12}, {2, 30}, {3, 0}, {-1, 0}}) {
    SCOPED_TRACE(c.index);
    SkipItsBed skipIts;
    auto answer = SkipItsShopDialog::Display();
    skipIts.bed.shop.Frames(3);
    auto* dialog = skipIts.bed.Live<SkipItsShopDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> prices;
    for (const auto& label : dialog->itemPriceLabels) prices.push_back(label->Text());
    EXPECT_EQ(prices, (std::vector<std::string>{"$1.99", "$3.99", "$8.99"}));
    dialog->OnPurchaseClicked(c.index);
    // Runs a fixed number of frames and does not wait for the celebration, because the cases that
    // sell nothing have no event to wait for.
    skipIts.bed.shop.Frames(30);
    EXPECT_EQ(skipIts.bed.shop.Celebration() != nullptr, c.bought > 0);
    skipIts.bed.CloseCelebration();
    skipIts.bed.shop.Frames(10);
    EXPECT_EQ(skipIts.Held(), c.bought);
    EXPECT_EQ(answer.IsCompleted(), c.bought > 0) << "a purchase closes the shop";
    // Without a purchase the shop is still open and its answer pending, so it is closed by hand to
    // let the answer arrive as false.
    if (c.bought == 0) skipIts.bed.Live<SkipItsShopDialog>()->Close();
    ASSERT_TRUE(skipIts.bed.shop.FrameUntil(answer, 20));
    EXPECT_EQ(answer.Result(), c.bought > 0);
  }
}

TEST(SkipItsShopDialogTest, ACancelledPurchaseAlertsAndTheShopStaysOpen) {
  SkipItsBed skipIts;
  // Scripts the product that position 1 sells, and has to be set before the purchase is made.
  skipIts.bed.shop.store.Store->ScriptPurchase("e_iap_skip_its_02", PurchaseScript::Cancel());
  auto answer = SkipItsShopDialog::Display();
  skipIts.bed.shop.Frames(3);
  skipIts.bed.Live<SkipItsShopDialog>()->OnPurchaseClicked(1);
  skipIts.bed.shop.Frames(30);
  EXPECT_NE(skipIts.bed.AlertText().find("Purchase Cancelled"), std::string::npos) << skipIts.bed.AlertText();
  skipIts.bed.CloseAlert();
  // A cancelled purchase leaves the answer pending, so the caller is still waiting on the open
  // shop and the player can try again.
  EXPECT_FALSE(answer.IsCompleted());
  EXPECT_NE(skipIts.bed.Live<SkipItsShopDialog>(), nullptr);
}

// A run without a store still shows the packs; buying one says the store is missing.
TEST(SkipItsShopDialogTest, WithoutAStoreAPackSaysSoAndSellsNothing) {
  SkipItsBed skipIts;
  auto answer = SkipItsShopDialog::Display();
  skipIts.bed.shop.Frames(3);
  // The manager is removed once the shop is already up, so it is the purchase itself that meets
  // the missing store.
  ServiceLocator::SetIapManager(nullptr);
  skipIts.bed.Live<SkipItsShopDialog>()->OnPurchaseClicked(0);
  skipIts.bed.shop.Frames(30);
  EXPECT_NE(skipIts.bed.AlertText().find("no store"), std::string::npos) << skipIts.bed.AlertText();
  skipIts.bed.CloseAlert();
  EXPECT_EQ(skipIts.Held(), 0);
  EXPECT_FALSE(answer.IsCompleted());
  EXPECT_NE(skipIts.bed.Live<SkipItsShopDialog>(), nullptr);
}

TEST(SkipItsInterruptDialogTest, SkippingNeedsASkipItOrAPackBoughtInTheShop) {
  struct Case {
    const char* name;
    std::int32_t held;
    // Has no effect when the shop does not open, as in the first case.
    bool buyInShop;  // when the shop opens: buy the first pack, else close it
    bool shopOpens;
    bool skipped;
  };
  // Holding 1, the tap completes the dialog with true and no shop appears. Holding 0, the tap
  // opens the shop: closing it returns to the interrupt, while buying the first pack goes on to
  // the skip without a second tap.
  const std::vector<Case> cases = {
      {"one held: skips at once", 1, false, false, true},
      {"none held, shop closed: stays open", 0, false, true, false},
      {"none held, pack bought: skips", 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkipItsBed skipIts(c.held);
    auto answer = SkipItsInterruptDialog::Display();
    skipIts.bed.shop.Frames(3);
    skipIts.bed.Live<SkipItsInterruptDialog>()->OnSkipAdClicked();
    skipIts.bed.shop.Frames(3);
    auto* shop = skipIts.bed.Live<SkipItsShopDialog>();
    EXPECT_EQ(shop != nullptr, c.shopOpens);
    if (shop != nullptr && c.buyInShop) {
      shop->OnPurchaseClicked(0);
      ASSERT_TRUE(skipIts.bed.shop.FrameUntil([&] { return skipIts.bed.shop.Celebration() != nullptr; }));
      // The skip is checked only after the celebration is closed, since the shop does not answer
      // the interrupt before that.
      skipIts.bed.CloseCelebration();
    } else if (shop != nullptr) {
      shop->Close();
    }
    skipIts.bed.shop.Frames(10);
    EXPECT_EQ(answer.IsCompleted(), c.skipped);
    if (!c.skipped) {
      ASSERT_NE(skipIts.bed.Live<SkipItsInterruptDialog>(), nullptr);
      // The interrupt must have outlived the closed shop. Closing it by hand completes the answer,
      // which then reads false.
      skipIts.bed.Live<SkipItsInterruptDialog>()->Close();
      ASSERT_TRUE(skipIts.bed.shop.FrameUntil(answer, 20));
    }
    EXPECT_EQ(answer.Result(), c.skipped);
  }
}

}  // namespace
}  // namespace Vevidu::Game
