// The piggy bank's screens, headless: when the dialog prompts by itself,
// what every view shows of a bank, the purchase and its follow-up, and the
// fill animation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/PiggyBankCarouselItem.h"
#include "features/shop/PiggyBankCelebrationAnimation.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/shop/PiggyBankFollowUpDialogs.h"
#include "features/shop/PiggyBankHUDButton.h"
#include "features/shop/PiggyBankStateSwitch.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;

// Frames must run before the fill's task completes. A failed assertion leaves only this helper,
// and the calling test goes on.
void FillBank(OfferDialogTestBed& bed, std::int32_t amount) {
  auto filled = bed.piggyBank.Fill(amount);
  ASSERT_TRUE(bed.shop.FrameUntil(filled));
}

// Null when no such dialog is live after three frames, so the tests that use the result assert on
// it first.
PiggyBankDialog* OpenDialog(OfferDialogTestBed& bed, const char* source = "hud_pill") {
  PiggyBankDialog::Display(source);
  bed.shop.Frames(3);
  return bed.Live<PiggyBankDialog>();
}

// With no dialog live this only lets two frames pass.
void CloseDialog(OfferDialogTestBed& bed) {
  if (PiggyBankDialog* dialog = bed.Live<PiggyBankDialog>()) dialog->Close();
  bed.shop.Frames(2);
}

// One bed runs through the whole sequence, so each expectation rests on the steps before it: the
// dialog becomes seen, then the bank buyable, then the reminder moves. Reordering the steps
// changes what they prove.
TEST(PiggyBankDialogTest, ItPromptsUntilSeenThenOnlyWhenBuyableAndReminded) {
  OfferDialogTestBed bed;
  EXPECT_TRUE(PiggyBankDialog::ShouldAutoShow()) << "never seen, though empty";
  OpenDialog(bed, "auto_popup");
  CloseDialog(bed);
  EXPECT_FALSE(PiggyBankDialog::ShouldAutoShow()) << "seen, and not yet buyable";
  FillBank(bed, 600);
  EXPECT_TRUE(PiggyBankDialog::ShouldAutoShow()) << "buyable, no reminder yet";
  EXPECT_TRUE(PiggyBankPurchaseDialog::ShouldShow());
  OpenDialog(bed);
  CloseDialog(bed);
  EXPECT_FALSE(PiggyBankDialog::ShouldAutoShow()) << "showing it moved the reminder a day on";
  EXPECT_FALSE(PiggyBankPurchaseDialog::ShouldShow());
  // One day in seconds, the span by which the last showing moved the reminder.
  bed.Advance(86400);
  EXPECT_TRUE(PiggyBankDialog::ShouldAutoShow());
  PiggyBankPurchaseDialog::Display();
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<PiggyBankPurchaseDialog>(), nullptr);
  EXPECT_FALSE(PiggyBankPurchaseDialog::ShouldShow()) << "the reminder dialog moves it too";
}

// Puts 1500 coins into a bank that is full at 1000 and draws it in four views at once, so a view
// that missed the cap would read 1,500. The sale then checks the views again after the bank's
// reset.
TEST(PiggyBankDialogTest, AnOverfullBankShowsItsFillAmountEverywhereAndSellsThat) {
  OfferDialogTestBed bed;
  FillBank(bed, 1500);
  Engine::Node* button = bed.Instantiate("UI/PiggyBank/PiggyBankHUDButton");
  Engine::Node* tier = bed.Instantiate("UI/PiggyBank/PiggyBankStateSwitch");
  Engine::Node* carousel = bed.Instantiate("UI/PiggyBank/PiggyBankCarouselItem");
  ASSERT_NE(button, nullptr);
  // The button draws itself in Render; its OnStart only subscribes to the bank's events.
  button->GetComponent<PiggyBankHUDButton>()->Render();
  bed.shop.Frames(2);
  PiggyBankDialog* dialog = OpenDialog(bed);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->coinAmountText->Text(), "1,000");
  EXPECT_EQ(dialog->fullCoinAmountText->Text(), "1,000");
  EXPECT_EQ(dialog->purchaseCoinAmountText->Text(), "500");
  EXPECT_EQ(dialog->iapPriceText->Text(), "$2.99");
  EXPECT_EQ(*dialog->stateSwitch->State(), "open");
  EXPECT_EQ(dialog->bodyText->Text(), "Buy the bank once it holds 500 coins or more!");
  // The marker of the 1000 coins held has to stand higher on the bar than the marker of the 500
  // needed to buy.
  EXPECT_GT(dialog->coinAmountContainer->Rect().AnchoredPosition().y,
            dialog->purchaseAmountContainer->Rect().AnchoredPosition().y);
  EXPECT_EQ(button->GetComponent<PiggyBankHUDButton>()->coinAmountText->Text(), "1,000");
  EXPECT_EQ(*button->GetComponent<PiggyBankHUDButton>()->stateSwitch->State(), "full");
  EXPECT_EQ(*tier->GetComponent<PiggyBankStateSwitch>()->stateSwitch->State(), "1_full");
  EXPECT_EQ(carousel->GetComponent<PiggyBankCarouselItem>()->coinAmountText->Text(), "1,000");
  EXPECT_EQ(*carousel->GetComponent<PiggyBankCarouselItem>()->stateSwitch->State(), "open");
  // Four views draw the bank, but the view event is expected once.
  EXPECT_EQ(bed.shop.Count("piggy_view_ui"), 1);

  dialog->OnPurchaseClicked();
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
  IAPCelebrationDialog* celebration = bed.shop.Celebration();
  ASSERT_NE(celebration->DialogParams(), nullptr);
  ASSERT_EQ(celebration->DialogParams()->grants.size(), 1U);
  EXPECT_EQ(celebration->DialogParams()->grants[0].grant_subject_id(), Content::Coins);
  // The capped 1000 is granted, not the 1500 put in, and the player's balance below has to agree.
  EXPECT_EQ(celebration->DialogParams()->grants[0].grant_amount(), 1000);
  EXPECT_TRUE(celebration->BaseParameters()->IsSystemDialog);
  EXPECT_EQ(bed.shop.Amount(Content::Coins), 1000);
  bed.CloseCelebration();
  bed.shop.Frames(3);
  EXPECT_EQ(button->GetComponent<PiggyBankHUDButton>()->coinAmountText->Text(), "0") << "the reset redraws it";
  // The sale moves the bank from tier 1 to tier 2 and empties it, so "_full" goes as well.
  EXPECT_EQ(*tier->GetComponent<PiggyBankStateSwitch>()->stateSwitch->State(), "2");
}

// The bed is kept over all three passes because the tier has to carry over. Purchases 1 and 2
// leave the cycle of three tiers open and bring the thanks dialog; purchase 3 completes it and
// brings none.
TEST(PiggyBankDialogTest, ThePurchasedDialogFollowsTheFirstTwoPurchasesOfACycle) {
  OfferDialogTestBed bed;
  for (int purchase = 1; purchase <= 3; ++purchase) {
    SCOPED_TRACE(purchase);
    FillBank(bed, 600);
    PiggyBankDialog* dialog = OpenDialog(bed);
    ASSERT_NE(dialog, nullptr);
    dialog->OnPurchaseClicked();
    ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
    bed.CloseCelebration();
    bed.shop.Frames(3);
    EXPECT_EQ(bed.Live<PiggyBankPurchasedDialog>() != nullptr, purchase < 3);
    // Left open, it would still be live in the next pass and be taken for that pass's own dialog,
    // which would fail the third.
    if (auto* purchased = bed.Live<PiggyBankPurchasedDialog>()) purchased->Close();
    bed.shop.Frames(2);
  }
}

// 300 coins lie below the 500 from which the first tier is sold. The click must leave things as
// they are: no celebration, the same dialog still open and no alert.
TEST(PiggyBankDialogTest, ABankBelowItsPurchaseAmountIsNotSold) {
  OfferDialogTestBed bed;
  FillBank(bed, 300);
  PiggyBankDialog* dialog = OpenDialog(bed);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(*dialog->stateSwitch->State(), "default");
  dialog->OnPurchaseClicked();
  // There is no event to wait for when nothing should happen, so ten frames give a wrong sale time
  // to show itself.
  bed.shop.Frames(10);
  EXPECT_EQ(bed.shop.Celebration(), nullptr);
  EXPECT_EQ(bed.Live<PiggyBankDialog>(), dialog);
  EXPECT_EQ(bed.AlertText(), "");
}

// The store can be out of reach in two ways, present but not loaded or not there at all, and the
// buy button must answer both with an alert and keep the bank's coins.
TEST(PiggyBankDialogTest, WithoutALoadedStoreTheBuyButtonSaysSoAndSellsNothing) {
  for (const bool storeInstalled : {true, false}) {
    SCOPED_TRACE(storeInstalled ? "a store that has not loaded" : "no store at all");
    OfferDialogTestBed bed(false, false);
    FillBank(bed, 600);
    PiggyBankDialog* dialog = OpenDialog(bed);
    ASSERT_NE(dialog, nullptr);
    // Removed only once the dialog is open, so it is the click itself that meets a null store.
    if (!storeInstalled) ServiceLocator::SetIapManager(nullptr);
    dialog->OnPurchaseClicked();
    bed.shop.Frames(10);
    EXPECT_NE(bed.AlertText(), "");
    EXPECT_EQ(bed.shop.Celebration(), nullptr);
    EXPECT_EQ(bed.Live<PiggyBankDialog>(), dialog);
    EXPECT_EQ(bed.Bed().Record().piggy_bank_state().amount(), 600) << "the bank is as full as before";
  }
}

TEST(PiggyBankCarouselItemTest, ItCountsTheFillsStillNeeded) {
  struct Case {
    std::int32_t amount;
    std::int32_t fills;
  };
  // At 100 a fill, 250 coins leave 750 to go, or 7.5 fills, rounded up to 8, and 950 leave 50,
  // which still take a whole fill. The count is not held at zero: 1500 coins give -5.
  for (const Case& c : std::vector<Case>{{250, 8}, {0, 10}, {950, 1}, {1000, 0}, {1500, -5}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(PiggyBankCarouselItem::FillsToFull(c.amount, 1000, 100), c.fills);
  }
  // The same 250 coins now go through the live view, which must print the 8 worked out above.
  OfferDialogTestBed bed;
  FillBank(bed, 250);
  Engine::Node* carousel = bed.Instantiate("UI/PiggyBank/PiggyBankCarouselItem");
  bed.shop.Frames(2);
  EXPECT_EQ(carousel->GetComponent<PiggyBankCarouselItem>()->bodyText->Text(), "8 more wins fill the piggy bank");
  EXPECT_EQ(*carousel->GetComponent<PiggyBankCarouselItem>()->stateSwitch->State(), "default");
}

// The bank already holds the fill when the animation plays, so the amount before it is the amount
// less 100. 1050 gives 950, under 1000, and the fill went in; 1100 gives exactly 1000, a bank
// already full; 100 gives an empty one.
TEST(PiggyBankCelebrationAnimationTest, TheAmountBeforeTheFillChoosesFillOrFull) {
  struct Case {
    std::int32_t amount;
    bool wentIn;
  };
  for (const Case& c : std::vector<Case>{{1050, true}, {1100, false}, {100, true}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(PiggyBankCelebrationAnimation::FillWentIn(c.amount, 100, 1000), c.wentIn);
    OfferDialogTestBed bed;
    FillBank(bed, c.amount);
    Engine::Node* node = bed.Instantiate("UI/PiggyBank/PiggyBankCelebrationAnimation");
    ASSERT_NE(node, nullptr);
    auto* animation = node->GetComponent<PiggyBankCelebrationAnimation>();
    auto played = animation->Play();
    // Two frames are enough for the label and the logged count, but the task must still be
    // pending, as the animation's end is reported only further down.
    bed.shop.Frames(2);
    EXPECT_EQ(animation->amountLabel->Text(), "+100");
    EXPECT_FALSE(played.IsCompleted());
    ASSERT_FALSE(bed.Bed().Stats.Counts.empty());
    const auto& counted = bed.Bed().Stats.Counts.back();
    // The logged property is "true" when the fill went in, that is, when the bank was not yet full
    // before it.
    EXPECT_EQ(std::get<std::string>(counted.Properties.at(StatsProp::full)), c.wentIn ? "true" : "false");
    animation->OnAnimationFinished();
    ASSERT_TRUE(bed.shop.FrameUntil(played, 5));
    EXPECT_TRUE(played.Result());
  }
}

}  // namespace
}  // namespace Vevidu::Game
