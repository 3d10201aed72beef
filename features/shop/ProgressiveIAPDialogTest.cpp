// The progressive offer's ladder dialog, headless: which rows show which
// steps, how a claim of each kind of step goes, and when the dialog closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/ProgressiveIAPDialog.h"
#include "features/shop/ProgressiveIAPListItem.h"
#include "features/shop/ProgressiveIAPRewardItem.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "match/screen/IRewardedVideoAds.h"
#include "platform/store/PurchaseScript.h"
#include "platform/store/PurchaseSheet.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;

// Videos that always pay out, counted.
class PayingVideos final : public IRewardedVideoAds {
 public:
  bool IsRewardedVideoAvailable() override { return true; }
  bool IsHighCPMRewardedAdSlotReady() override { return false; }
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult /*promptResult*/, std::string /*source*/,
                                           std::string /*currencyRewarded*/, int /*amountRewarded*/,
                                           bool /*tryUseSkipIts*/) override {
    ++Shown;
    co_return VideoAdDisplayResult{.ShouldReward = true, .ShownSuccessfully = true, .FinishedSuccessfully = true};
  }
  int Shown = 0;
};

// Videos that pay out only once the test says the player has finished watching.
class HeldVideos final : public IRewardedVideoAds {
 public:
  bool IsRewardedVideoAvailable() override { return true; }
  bool IsHighCPMRewardedAdSlotReady() override { return false; }
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult /*promptResult*/, std::string /*source*/,
                                           std::string /*currencyRewarded*/, int /*amountRewarded*/,
                                           bool /*tryUseSkipIts*/) override {
    // Counted before the wait, so a test can tell that a video has started while it is still
    // unfinished.
    ++Shown;
    // The claim that asked for the video stays suspended here until Finish resolves the promise,
    // which lets a test move the clock in between.
    co_await watched_.GetTask();
    co_return VideoAdDisplayResult{.ShouldReward = true, .ShownSuccessfully = true, .FinishedSuccessfully = true};
  }
  void Finish() { watched_.TrySetResult(true); }
  int Shown = 0;

 private:
  Engine::Promise<bool> watched_;
};

// The offer test world with the ladder dialog open at a step.
struct Ladder {
  // The steps are climbed before the dialog is opened, so it comes up with the step at the
  // zero-based index in its top row: Ladder(3) opens on the fourth step.
  explicit Ladder(int index) {
    for (int i = 0; i < index; ++i) bed.ClimbLadder();
    answer = ProgressiveIAPDialog::Display(false);
    bed.shop.Frames(3);
  }
  ProgressiveIAPDialog* Dialog() { return bed.Live<ProgressiveIAPDialog>(); }
  int Index() { return bed.progressive.GetState(nullptr).index(); }
  // A missing dialog counts as an ended claim, because the last step and the window's end both
  // close it. That check has to come first, as IsClaiming is called through the pointer.
  bool ClaimEnds() {
    return bed.shop.FrameUntil([&] { return Dialog() == nullptr || !Dialog()->IsClaiming(); }, 400);
  }
  // Slot0 holds the top row, so the tap goes to the current step whatever the index is.
  bool Tap() { return bed.shop.ui.Harness.Tap("**/Slot0/Row/ClaimButton"); }

  // Members are built in this order and destroyed in reverse, so the pending answer goes before
  // the world its dialog lives in.
  OfferDialogTestBed bed;
  Engine::Task<bool> answer;
};

std::string Place(const Engine::Ref<ProgressiveIAPRewardItem>& place) {
  if (!place || !place->container || !place->container->ActiveInHierarchy()) return "-";
  return place->amountText ? place->amountText->Text() : "<none>";
}

// An entry of a tooltip that is itself hidden.
std::string Entry(const Engine::Ref<ProgressiveIAPRewardItem>& place) {
  // Asks for the entry's own flag only. With ActiveInHierarchy each entry would read "-" for as
  // long as the tooltip around it is closed.
  if (!place || !place->container || !place->container->ActiveSelf()) return "-";
  return place->amountText ? place->amountText->Text() : "<none>";
}

bool Shown(const Engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

TEST(ProgressiveIAPDialogTest, TheRowsShowTheCurrentStepAndTheTwoAfterIt) {
  struct Row {
    bool shown;
    std::vector<std::string> places;  // left, middle, right
    bool videoMark;
    std::string button;
  };
  struct Case {
    const char* name;
    int index;
    std::vector<Row> rows;
  };
  // Step 4 has four rewards, the last one left out; step 5 is a box, shown without an amount.
  const std::vector<Case> cases = {
      {"from the first step",
       0,
       {{true, {"x10", "-", "-"}, false, "Free"},
        {true, {"x20", "-", "x2"}, true, "Free"},
        {true, {"x50", "-", "-"}, false, "$0.99"}}},
      {"a paid step marked as a video too is sold",
       2,
       {{true, {"x50", "-", "-"}, false, "$0.99"},
        {true, {"x1", "x2", "x3"}, false, "Free"},
        {true, {"-", "", "-"}, false, "Free"}}},
      {"five steps from the fourth",
       3,
       {{true, {"x1", "x2", "x3"}, false, "Free"}, {true, {"-", "", "-"}, false, "Free"}, {false, {}, false, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ladder ladder(c.index);
    ProgressiveIAPDialog* dialog = ladder.Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->listItems.size(), 3U);
    for (std::size_t p = 0; p < 3; ++p) {
      SCOPED_TRACE("row " + std::to_string(p + 1));
      ProgressiveIAPListItem& row = *dialog->listItems[p];
      // Opened at index 3 of five steps, the rows stand for indices 3, 4 and 5. The last is past
      // the end, so its row must be hidden and its contents are not compared.
      ASSERT_EQ(Shown(row.container.Get()), c.rows[p].shown);
      if (!c.rows[p].shown) continue;
      EXPECT_EQ(row.container->Parent(), dialog->listItemContainers[p].Get());
      EXPECT_EQ((std::vector<std::string>{Place(row.leftRewardItem), Place(row.middleRewardItem),
                                          Place(row.rightRewardItem)}),
                c.rows[p].places);
      EXPECT_EQ(Shown(row.rvIcon.Get()), c.rows[p].videoMark);
      EXPECT_EQ(row.buttonText->Text(), c.rows[p].button);
      // Only the top row can be claimed; the steps below it show their price or "Free" on a
      // disabled button.
      EXPECT_EQ(row.button->Interactable(), p == 0);
      // The state follows the row's position on screen, not the step's index, so the top row is
      // "item_0" at any step.
      EXPECT_EQ(*row.stateSwitch->State(), "item_" + std::to_string(p));
    }
  }
}

TEST(ProgressiveIAPDialogTest, AnExpiringRewardShowsItsWholeHours) {
  struct Case {
    std::int32_t seconds;
    std::string text;
  };
  Ladder ladder(3);
  ProgressiveIAPDialog* dialog = ladder.Dialog();
  ASSERT_NE(dialog, nullptr);
  ProgressiveIAPRewardItem& middle = *dialog->listItems[0]->middleRewardItem;
  EXPECT_EQ(*middle.stateSwitch->State(), "expiring_resource");
  EXPECT_EQ(middle.timeLabel->Text(), "2 hours");
  EXPECT_EQ(*dialog->listItems[0]->leftRewardItem->stateSwitch->State(), "default");
  // Hours are cut, not rounded: 5400 seconds is one and a half hours and reads "1 hours", and 3599
  // is one second short of an hour and reads "0 hours". The word stays plural for one.
  for (const Case& c : std::vector<Case>{{7200, "2 hours"}, {5400, "1 hours"}, {3599, "0 hours"}}) {
    SCOPED_TRACE(c.seconds);
    game::Grant grant;
    grant.set_grant_type(game::ExpiringResourceGrant);
    grant.set_grant_subject_id(Content::Gems);
    grant.set_expiring_seconds(c.seconds);
    middle.Setup(grant, nullptr);
    EXPECT_EQ(middle.timeLabel->Text(), c.text);
  }
}

TEST(ProgressiveIAPDialogTest, TheBoxTooltipListsTheRewardsAndIgnoresASecondTap) {
  Ladder ladder(4);
  ProgressiveIAPListItem& row = *ladder.Dialog()->listItems[0];
  EXPECT_TRUE(Shown(row.boxPrompt.Get()));
  EXPECT_TRUE(row.boxRewardButton->Interactable());
  // Read before the tooltip is opened, so its entries are already filled in by then. The box holds
  // two rewards, which leaves the third entry off.
  EXPECT_EQ((std::vector<std::string>{Entry(row.boxRewardListItems[0]), Entry(row.boxRewardListItems[1]),
                                      Entry(row.boxRewardListItems[2])}),
            (std::vector<std::string>{"x50", "x5", "-"}));
  row.OnShowBoxRewardsClicked();
  ladder.bed.shop.Frames(2);
  EXPECT_TRUE(row.TooltipShowing());
  EXPECT_TRUE(Shown(&row.boxRewardContainer->GetNode()));
  // This call must neither restart the tooltip nor close it.
  row.OnShowBoxRewardsClicked();
  EXPECT_TRUE(row.TooltipShowing());
  // The frame limit has to outlast the whole run of the tooltip: 0.5 seconds of pop, 3 of hold and
  // 0.5 of fade, 4 seconds together.
  ASSERT_TRUE(ladder.bed.shop.FrameUntil([&] { return !row.TooltipShowing(); }, 600));
  EXPECT_FALSE(Shown(&row.boxRewardContainer->GetNode()));
  row.OnShowBoxRewardsClicked();
  EXPECT_TRUE(row.TooltipShowing()) << "it shows again once faded";
}

TEST(ProgressiveIAPDialogTest, ClaimsSlideTheLadderUpAndTheLastOneCloses) {
  // Two steps are left from index 3, so the first claim slides the rows and the second one
  // finishes the ladder.
  Ladder ladder(3);
  const std::int32_t coins = ladder.bed.shop.Amount(Content::Coins);
  ASSERT_TRUE(ladder.Tap());
  ASSERT_TRUE(ladder.ClaimEnds());
  EXPECT_EQ(ladder.Index(), 4);
  ProgressiveIAPDialog* dialog = ladder.Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Place(dialog->listItems[0]->middleRewardItem), "") << "the box now leads";
  EXPECT_FALSE(Shown(dialog->listItems[1]->container.Get())) << "no new row comes in";
  // The row shows x1, x2 and x3, but the fourth reward, 4 coins that no place shows, is paid as
  // well. The x2 in the middle is the expiring reward and adds no coins.
  EXPECT_EQ(ladder.bed.shop.Amount(Content::Coins), coins + 1 + 3 + 4);
  ASSERT_TRUE(ladder.Tap());
  // Waits for the answer, not for the claim's end, since the last claim is expected to close the
  // dialog by itself.
  ASSERT_TRUE(ladder.bed.shop.FrameUntil(ladder.answer, 400));
  EXPECT_TRUE(ladder.answer.Result());
  EXPECT_EQ(ladder.Index(), 5);
  EXPECT_EQ(ladder.bed.shop.Amount(Content::Coins), coins + 8 + 50);
}

TEST(ProgressiveIAPDialogTest, ADoubleTapClaimsOneStep) {
  Ladder ladder(0);
  // Step 1 is a video step. With videos that pay out, a second claim that slipped through would
  // succeed and show in the index, the video count and the gems.
  PayingVideos videos;
  ServiceLocator::SetRewardedVideos(&videos);
  ASSERT_TRUE(ladder.Tap());
  // The result is ignored on purpose: what matters is that only one step is claimed, not whether
  // the button still took the tap.
  ladder.Tap();
  ASSERT_TRUE(ladder.ClaimEnds());
  ladder.bed.shop.Frames(3);
  EXPECT_EQ(ladder.Index(), 1) << "the second tap must not claim the video step";
  EXPECT_EQ(videos.Shown, 0);
  EXPECT_EQ(ladder.bed.shop.Amount(Content::Coins), 10);
  EXPECT_EQ(ladder.bed.shop.Amount(Content::Gems), 0);
}

TEST(ProgressiveIAPDialogTest, EachKindOfStepUnlocksItsOwnWay) {
  struct Case {
    const char* name;
    int index;
    bool videos;
    std::optional<Platform::Store::PurchaseScript> purchase;
    int indexAfter;
    std::int32_t gemsGained;
    bool alert;
  };
  using Platform::Store::PurchaseScript;
  const std::vector<Case> cases = {
      {"a watched video", 1, true, std::nullopt, 2, 2, false},
      {"no video to watch", 1, false, std::nullopt, 1, 0, true},
      {"a paid step bought", 2, false, PurchaseScript::Success(), 3, 50, false},
      {"a paid step cancelled", 2, false, PurchaseScript::Cancel(), 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ladder ladder(c.index);
    PayingVideos videos;
    // Without this call the test provides no videos, and the claim must end in an alert with the
    // player still on step 1.
    if (c.videos) ServiceLocator::SetRewardedVideos(&videos);
    if (c.purchase) ladder.bed.shop.store.Store->ScriptPurchase("e_iap_ladder_paid", *c.purchase);
    // Read after the ladder was climbed to the case's step, so the difference below holds only
    // what this claim paid.
    const std::int32_t gems = ladder.bed.shop.Amount(Content::Gems);
    ASSERT_TRUE(ladder.Tap());
    ASSERT_TRUE(ladder.ClaimEnds());
    ladder.bed.shop.Frames(5);
    EXPECT_EQ(ladder.Index(), c.indexAfter);
    EXPECT_EQ(ladder.bed.shop.Amount(Content::Gems) - gems, c.gemsGained);
    // Only the missing video is explained to the player; a purchase that the player cancelled ends
    // without an alert.
    EXPECT_EQ(!ladder.bed.AlertText().empty(), c.alert) << ladder.bed.AlertText();
    EXPECT_NE(ladder.Dialog(), nullptr);
  }
}

// As a restart does: the dialog goes while the store's sheet holds the paid step's sale.
TEST(ProgressiveIAPDialogTest, ADialogTornDownMidSaleLeavesNoOverlayOverTheScreen) {
  using Platform::Store::PurchaseScript;
  // Both ways out of the sheet are tried, because the overlay has to go whether the sale succeeds
  // or not.
  for (const char* button : {"BuyButton", "CancelButton"}) {
    SCOPED_TRACE(button);
    Ladder ladder(2);
    auto& shop = ladder.bed.shop;
    // A button stretched over the canvas serves as a probe: the tap at the end reaches it only if
    // nothing is left lying on top.
    Engine::NodeBuilder(*shop.ui.Bindings.UI.SceneCanvas)
        .Child("Beneath")
        .Stretch()
        .Image(Engine::Color::White())
        .Button();
    shop.store.Store->ScriptPurchase("e_iap_ladder_paid", PurchaseScript::Sheet());
    ASSERT_TRUE(ladder.Tap());
    ASSERT_TRUE(shop.FrameUntil([&] { return shop.store.Store->IsSheetOpen(); }));
    // The overlay must be up at this point, or finding none later would prove nothing.
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    // Destroys the node directly instead of calling Close, so the claim is still waiting for the
    // store when its dialog disappears.
    Engine::Object::Destroy(&ladder.Dialog()->GetNode());
    shop.Frames(3);
    ASSERT_TRUE(shop.ui.Harness.Tap(std::string("**/") + Platform::Store::PurchaseSheet::RootName + "/**/" + button));
    shop.Frames(30);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    // Closed before the last tap, so that a celebration cannot be what covers the probe.
    ladder.bed.CloseCelebration();
    shop.Frames(5);
    EXPECT_TRUE(shop.ui.Harness.Tap("**/Beneath"));
  }
}

TEST(ProgressiveIAPDialogTest, AVideoThatOutlastsTheWindowClaimsNoStepOfTheNext) {
  Ladder ladder(1);
  const std::int32_t coins = ladder.bed.shop.Amount(Content::Coins);
  HeldVideos videos;
  ServiceLocator::SetRewardedVideos(&videos);
  ASSERT_TRUE(ladder.Tap());
  // Gives the claim time to reach the video, so that the window ends while the claim is waiting in
  // Spawn.
  ladder.bed.shop.Frames(3);
  // Moving on by a full window length from inside the window is certain to pass its end.
  ladder.bed.Advance(static_cast<double>(StoreTestContent::LadderDuration));
  videos.Finish();
  ASSERT_TRUE(ladder.ClaimEnds());
  ladder.bed.shop.Frames(5);
  EXPECT_EQ(videos.Shown, 1);
  EXPECT_EQ(ladder.bed.shop.Amount(Content::Coins), coins) << "the next ladder's free first step is not paid";
  // The index now belongs to the next window's ladder; 1 here would mean that the late video had
  // claimed its first step.
  EXPECT_EQ(ladder.Index(), 0);
  // The locator was given a pointer to a local that is destroyed before the ladder, so it is
  // cleared while the object still exists.
  ServiceLocator::SetRewardedVideos(nullptr);
}

TEST(ProgressiveIAPDialogTest, TheWindowsEndClosesTheDialog) {
  Ladder ladder(0);
  ASSERT_NE(ladder.Dialog(), nullptr);
  ladder.bed.Advance(static_cast<double>(StoreTestContent::LadderDuration));
  ASSERT_TRUE(ladder.bed.shop.FrameUntil(ladder.answer, 20));
  EXPECT_TRUE(ladder.answer.Result());
}

TEST(ProgressiveIAPDialogTest, AWindowEndingDuringAClaimsAnimationKeepsTheClaimAndLeavesTheClosedRowsAlone) {
  Ladder ladder(0);
  const std::int32_t coins = ladder.bed.shop.Amount(Content::Coins);
  ASSERT_TRUE(ladder.Tap());
  // Few enough frames that the rows are still sliding; the check on IsClaiming below confirms it.
  ladder.bed.shop.Frames(2);
  ASSERT_NE(ladder.Dialog(), nullptr);
  ASSERT_TRUE(ladder.Dialog()->IsClaiming()) << "the rows are sliding";
  ladder.bed.Advance(static_cast<double>(StoreTestContent::LadderDuration));
  ASSERT_TRUE(ladder.bed.shop.FrameUntil(ladder.answer, 20));
  // The answer can arrive while the dialog's object still exists, so its removal is waited for
  // separately.
  ASSERT_TRUE(ladder.bed.shop.FrameUntil([&] { return ladder.Dialog() == nullptr; }, 400));
  ladder.bed.shop.Frames(200);  // what the animation had left to wait for
  EXPECT_EQ(ladder.bed.shop.Amount(Content::Coins), coins + 10) << "the claimed step is paid once";
}

TEST(ProgressiveIAPDialogTest, TheAutomaticPromptWaitsTwelveHoursAfterTheLastOne) {
  OfferDialogTestBed bed;
  EXPECT_TRUE(ProgressiveIAPDialog::ShouldAutoShow()) << "never prompted";
  // Passing true marks the prompt as automatic, and the twelve hours are measured from it.
  auto answer = ProgressiveIAPDialog::Display(true);
  bed.shop.Frames(3);
  bed.Live<ProgressiveIAPDialog>()->Close();
  bed.shop.Frames(2);
  struct Case {
    double hoursLater;
    bool shows;
  };
  double passed = 0;
  for (const Case& c : std::vector<Case>{{0, false}, {11, false}, {11.99, false}, {12, true}}) {
    SCOPED_TRACE(c.hoursLater);
    // Advance takes seconds from now, while the cases count hours since the prompt, so only the
    // difference is added: from 11 to 11.99 hours that is 0.99 * 3600 = 3564 seconds.
    bed.Advance((c.hoursLater - passed) * 3600);
    passed = c.hoursLater;
    EXPECT_EQ(ProgressiveIAPDialog::ShouldAutoShow(), c.shows);
  }
  // The twelve hours are already over here and the prompt was allowed a moment ago, so the refusal
  // can only come from the completed ladder.
  for (int i = 0; i < Content::LadderSteps; ++i) bed.ClimbLadder();
  EXPECT_FALSE(ProgressiveIAPDialog::ShouldAutoShow()) << "a completed ladder";
}

}  // namespace
}  // namespace Vevidu::Game
