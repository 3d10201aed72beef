#include "features/rewards/presentation/ChestOverlayDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "features/rewards/presentation/testing/RewardPresentationTestBed.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = RewardPresentationTestBed;

// The overlay dialog over a player with 1,200 coins: it opens a chest of
// 1,000 coins and 20 gems (already paid by the caller) and taps through.
class ChestOverlayDialogTest : public ::testing::Test {
 protected:
  // A sequence still waiting for the player would outlive the test.
  ~ChestOverlayDialogTest() override {
    auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<ChestOverlayDialog>();
    if (dialogs.empty() || !dialogs.front()->ChestOverlay) return;
    dialogs.front()->ChestOverlay->OnTapToOpen();
    bed.Harness().Advance(3);
    dialogs.front()->ChestOverlay->OnCollectClicked();
    bed.Harness().Advance(2);
  }
  Engine::Task<bool> Open(bool doubleRewards, const std::string& chestType = "gold") {
    if (doubleRewards) bed.Variants[ChestOverlayDialog::DoubleRewardsExperiment] = 1;
    Engine::Task<bool> closed = ChestOverlayDialog::Display(
        chestType,
        {Bed::MakeGrant(game::ResourceGrant, Bed::Coins, 1000), Bed::MakeGrant(game::ResourceGrant, Bed::Gems, 20)},
        false);
    bed.Harness().Frame(2);
    return closed;
  }
  ChestOverlayDialog& Dialog() {
    auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<ChestOverlayDialog>();
    if (dialogs.empty()) throw std::logic_error("No chest overlay dialog is open");
    return *dialogs.front();
  }
  TurnProgressChestOverlay& Overlay() { return *Dialog().ChestOverlay; }
  bool Shown(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); }
  // The names of the chest looks that show, in the switch's order.
  std::vector<std::string> ChestsShown() {
    std::vector<std::string> shown;
    for (const StateSwitchObjects& look : Overlay().ChestSwitch->Objects) {
      for (const Engine::Ref<Engine::Node>& node : look.Objects) {
        if (Shown(node)) shown.push_back(node->Name());
      }
    }
    return shown;
  }
  bool ClaimX2Shown() {
    const Engine::Node* button = Dialog().GetNode().Find("Buttons/ClaimX2");
    return button != nullptr && button->ActiveInHierarchy();
  }
  std::string ButtonsState() { return Dialog().ButtonsStateSwitch->State().value_or(""); }
  bool TapClaimX2() { return bed.Harness().Tap(Dialog().GetNode().Path() + "/Buttons/ClaimX2"); }
  void OpenChest() {
    ASSERT_TRUE(bed.Harness().Tap(Overlay().GetNode().Path() + "/ChestContainer/Chest"));
    ASSERT_TRUE(bed.Harness().AdvanceUntil([&] { return Shown(Overlay().ChestContinueButton); }, 5));
  }
  std::vector<std::string> Amounts() {
    std::vector<std::string> shown;
    for (const auto& item : Overlay().RewardItems) {
      if (item->GetNode().ActiveInHierarchy()) shown.push_back(item->amountText->Text());
    }
    return shown;
  }

  Bed bed{Engine::HarnessConfig{.width = 1080, .height = 1920}};
};

TEST_F(ChestOverlayDialogTest, TheDoubledClaimPaysOnceMoreAndASecondTapDoesNothing) {
  const Engine::Task<bool> closed = Open(true);
  EXPECT_EQ(ButtonsState(), "claim_2x");
  OpenChest();
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"1,000", "20"}));
  ASSERT_TRUE(TapClaimX2());
  bed.Harness().Frame();
  // Still offered while the first claim runs: the second tap must not pay.
  EXPECT_TRUE(TapClaimX2());
  bed.Harness().Frame();
  ASSERT_TRUE(bed.Harness().AdvanceUntil([&] { return ButtonsState() == "default"; }, 5));

  ASSERT_EQ(bed.Videos.spawned.size(), 1U);
  const auto& video = bed.Videos.spawned.front();
  EXPECT_TRUE(video.promptResult.ShouldShow);
  EXPECT_EQ(video.promptResult.Reason, "chest_x2");
  EXPECT_EQ(video.source, "chest_x2");
  EXPECT_EQ(video.currencyRewarded, "");
  EXPECT_EQ(video.amountRewarded, -1);
  EXPECT_FALSE(video.tryUseSkipIts);
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins + 1000);
  EXPECT_EQ(bed.Amount(Bed::Gems), 20);
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"x2000", "x40"}));
  EXPECT_FALSE(ClaimX2Shown());

  // Another tap on a hidden button, or a direct call, pays nothing more.
  Dialog().OnClaimX2Clicked();
  bed.Harness().Advance(2);
  EXPECT_EQ(bed.Videos.spawned.size(), 1U);
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins + 1000);
  EXPECT_FALSE(closed.IsCompleted());
}

TEST_F(ChestOverlayDialogTest, AVideoThatDoesNotRewardGrantsNothingAndTheOfferStays) {
  bed.Videos.rewards = false;
  Open(true);
  OpenChest();
  ASSERT_TRUE(TapClaimX2());
  bed.Harness().Advance(2);
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins);
  EXPECT_EQ(ButtonsState(), "claim_2x");
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"1,000", "20"}));
  bed.Videos.rewards = true;
  ASSERT_TRUE(TapClaimX2());
  bed.Harness().Advance(2);
  EXPECT_EQ(bed.Videos.spawned.size(), 1U) << "one doubled claim per dialog, rewarded or not";
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins);
}

TEST_F(ChestOverlayDialogTest, WithoutTheExperimentThereIsNoDoubledClaim) {
  Open(false);
  EXPECT_EQ(ButtonsState(), "default");
  OpenChest();
  EXPECT_FALSE(ClaimX2Shown());
  EXPECT_FALSE(TapClaimX2());
}

TEST_F(ChestOverlayDialogTest, CollectingClosesTheDialogWithTrue) {
  const Engine::Task<bool> closed = Open(true);
  EXPECT_EQ(Overlay().ChestSwitch->State(), std::optional<std::string>("gold"));
  OpenChest();
  ASSERT_TRUE(bed.Harness().Tap(Overlay().ChestContinueButton->Path()));
  ASSERT_TRUE(bed.Harness().AdvanceUntil([&] { return closed.IsCompleted(); }, 5));
  EXPECT_TRUE(closed.Result());
  bed.Harness().Frame(2);
  EXPECT_TRUE(bed.UI.Bindings.UI.Root->GetComponentsInChildren<ChestOverlayDialog>().empty());
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins) << "the overlay only presents";
}

// Each chest type our content names shows its own look; a type the overlay draws no look for still shows a
// chest, the plain one, and says so in the log.
TEST_F(ChestOverlayDialogTest, EachChestTypeShowsItsLookAndAnUnknownOneThePlainChest) {
  const struct {
    const char* chestType;
    const char* look;
    bool logged;
  } cases[] = {{"wood", "wood", false},     {"silver", "silver", false}, {"gold", "gold", false},
               {"bronze", "bronze", false}, {"diamond", "plain", true},  {"", "plain", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("chest type '") + c.chestType + "'");
    const Engine::TestLogSink log;
    Open(false, c.chestType);
    EXPECT_EQ(ChestsShown(), std::vector<std::string>{c.look});
    const auto warned = log.Matching("No look for chest type '" + std::string(c.chestType) + "'");
    EXPECT_EQ(!warned.empty(), c.logged);
    Dialog().OnEscapePressed();
    bed.Harness().Advance(2);
  }
}

// A doubled claim that is still waiting for its video when the player
// collects runs to its end: the grants are paid again once.
TEST_F(ChestOverlayDialogTest, AClaimOpenWhenTheDialogClosesStillPaysOnce) {
  bed.Videos.holdVideos = true;
  const Engine::Task<bool> closed = Open(true);
  OpenChest();
  ASSERT_TRUE(TapClaimX2());
  bed.Harness().Frame();
  ASSERT_TRUE(bed.Videos.VideoOpen());
  Overlay().OnCollectClicked();
  ASSERT_TRUE(bed.Harness().AdvanceUntil([&] { return closed.IsCompleted(); }, 5));
  bed.Videos.FinishVideo();
  bed.Harness().Advance(2);
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins + 1000);
  EXPECT_EQ(bed.Amount(Bed::Gems), 20);
}

// The back key closes the dialog while the chest still waits for a tap. The
// sequences waiting on the gone overlay must go with it: nothing of the
// dialog stays behind, however often it is opened and closed so.
TEST_F(ChestOverlayDialogTest, ClosingMidSequenceLeavesNothingBehind) {
  for (int opening = 0; opening < 3; ++opening) {
    const Engine::Task<bool> closed = Open(false);
    const std::weak_ptr<Engine::Object> dialog = Dialog().weak_from_this();
    const std::weak_ptr<Engine::Object> overlay = Overlay().weak_from_this();
    Dialog().OnEscapePressed();
    bed.Harness().Advance(2);
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
    EXPECT_TRUE(dialog.expired()) << "opening " << opening;
    EXPECT_TRUE(overlay.expired()) << "opening " << opening;
  }
}

}  // namespace
}  // namespace Vevidu::Game
