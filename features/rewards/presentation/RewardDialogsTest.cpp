// The opened-chest, chest help and single-time grant dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/rewards/presentation/ChestHelpDialog.h"
#include "features/rewards/presentation/ChestOpenedDialog.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/rewards/presentation/SingleTimeGrantDialog.h"
#include "features/rewards/presentation/testing/RewardPresentationTestBed.h"
#include "game/events/events_view.pb.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/IAdBanner.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = RewardPresentationTestBed;

// Finds the first dialog of the type under the UI root, or null when there is none, which the
// tests also use to prove that a dialog has closed. The pointer owns nothing, so look the dialog
// up again after it has been closed and reopened.
template <class Dialog>
Dialog* Open(Bed& bed) {
  auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<Dialog>();
  return dialogs.empty() ? nullptr : dialogs.front();
}

// Numbers the amounts by position, starting at 10, so that two grants of the same subject can be
// told apart: Gems, Tickets, Coins, Coins become 10, 11, 12 and 13.
std::vector<game::Grant> Resources(std::vector<std::int32_t> subjects) {
  std::vector<game::Grant> grants;
  std::int32_t amount = 10;
  for (const std::int32_t subject : subjects) grants.push_back(Bed::MakeGrant(game::ResourceGrant, subject, amount++));
  return grants;
}

// The placeholders of a row that hold a shown item.
std::size_t ItemsIn(const Engine::Ref<Engine::Node>& row) {
  std::size_t count = 0;
  for (const ChestOpenedRewardItem* item : row->GetComponentsInChildren<ChestOpenedRewardItem>()) {
    // The parent's name picks out items that were placed in a slot. ActiveSelf reads the item's
    // own flag, so an item counts even if the row around it is hidden.
    if (item->GetNode().Parent()->Name() == "placeholder" && item->GetNode().ActiveSelf()) ++count;
  }
  return count;
}

// Up to three grants stay in the first row. From four on they are split in half and the odd one
// goes to the second row: 5 gives 2 and 3, 7 gives 3 and 4.
TEST(ChestOpenedDialogTest, TheGrantsFillOneOrTwoRows) {
  struct Case {
    std::size_t grants;
    std::size_t first;
    std::size_t second;
  };
  for (const Case c : {Case{1, 1, 0}, Case{3, 3, 0}, Case{4, 2, 2}, Case{5, 2, 3}, Case{6, 3, 3}, Case{7, 3, 4}}) {
    SCOPED_TRACE(std::to_string(c.grants) + " grants");
    // A new bed for each case, so Open cannot find the dialog of the case before.
    Bed bed;
    // The same subject repeated, so only the number of grants can affect the layout.
    std::vector<std::int32_t> subjects(c.grants, Bed::Gems);
    ChestOpenedDialog::Display(Resources(subjects));
    bed.Harness().Frame(2);
    ChestOpenedDialog* dialog = Open<ChestOpenedDialog>(bed);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ItemsIn(dialog->rewardItemContainer), c.first);
    EXPECT_EQ(ItemsIn(dialog->rewardItemContainer2), c.second);
    // An empty second row must be switched off, not just left without items.
    EXPECT_EQ(dialog->rewardItemContainer2->ActiveSelf(), c.second > 0);
    // The template that items are made from must not show up as an item itself.
    EXPECT_FALSE(dialog->rewardItemTemplate->GetNode().ActiveSelf());
  }
}

// Only the first coins grant moves. The input amounts are 10, 11, 12 and 13, with coins at 12 and
// 13; 12 goes to the front, gems and tickets keep their order behind it, and the second coins
// grant stays last.
TEST(ChestOpenedDialogTest, TheFirstCoinsGrantLeadsAndTheItemsFlyInBeforeTheButtons) {
  Bed bed;
  // Display returns the parameters the dialog works on, so the test can read the order of the
  // grants from them once the dialog is up.
  const std::shared_ptr<ChestOpenedDialog::Params> shown =
      ChestOpenedDialog::Display(Resources({Bed::Gems, Bed::Tickets, Bed::Coins, Bed::Coins}));
  bed.Harness().Frame(2);
  std::vector<std::pair<std::int32_t, std::int32_t>> order;
  for (const game::Grant& grant : shown->resourceGrants)
    order.emplace_back(grant.grant_subject_id(), grant.grant_amount());
  EXPECT_EQ(order, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                       {Bed::Coins, 12}, {Bed::Gems, 10}, {Bed::Tickets, 11}, {Bed::Coins, 13}}));
  ChestOpenedDialog* dialog = Open<ChestOpenedDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  // Four grants make two rows of two, so the leading grant is the first item of the first row.
  const auto items = dialog->rewardItemContainer->GetComponentsInChildren<ChestOpenedRewardItem>();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front()->amountText->Text(), "x12");
  // Right after opening the buttons are still transparent; after the longer advance below they
  // must be fully opaque.
  EXPECT_EQ(dialog->CloseContainer->alpha, 0);
  EXPECT_EQ(dialog->ButtonLayouts->State(), std::optional<std::string>("normal"));
  bed.Harness().Advance(4);
  EXPECT_EQ(dialog->CloseContainer->alpha, 1);
  EXPECT_TRUE(dialog->chestAnimator->Enabled());
  const auto& sounds = bed.Harness().Sounds();
  EXPECT_TRUE(
      std::any_of(sounds.begin(), sounds.end(), [](const auto& s) { return s.name == ChestOpenedDialog::OpenSound; }));
}

// The callback counts its calls, so the test catches both a tap that is lost and one that is
// handled twice.
TEST(ChestOpenedDialogTest, WatchAgainRunsItsCallbackOnceAndCloses) {
  Bed bed;
  int watched = 0;
  ChestOpenedDialog::DisplayWithWatchAgain(Resources({Bed::Gems}), [&watched] { ++watched; });
  bed.Harness().Frame(2);
  ChestOpenedDialog* dialog = Open<ChestOpenedDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ButtonLayouts->State(), std::optional<std::string>("w2e"));
  // Gives the fly-in time to end, since the button container starts out transparent and the tap
  // needs a button that is really there.
  bed.Harness().Advance(4);
  ASSERT_TRUE(bed.Harness().Tap(dialog->GetNode().Path() + "/CloseContainer/W2E/WatchAgain"));
  bed.Harness().Frame(2);
  EXPECT_EQ(watched, 1);
  // Watching again also closes the dialog; the caller's callback does not have to.
  EXPECT_EQ(Open<ChestOpenedDialog>(bed), nullptr);
}

// Keeps the order of the help dialog's opened and closed events. The bus is given this object's
// address, so the recorder has to stay alive for as long as it is subscribed.
struct ViewEventRecorder {
  std::vector<game::ViewEvent::ViewEventTypeCase> cases;
  void OnEvent(const game::ViewEvent& event) {
    const auto kind = event.ViewEventType_case();
    // The subscription is to every view event, so other kinds are dropped here and cannot disturb
    // the expected list.
    if (kind == game::ViewEvent::kTurnChestHelpDialogOpened || kind == game::ViewEvent::kTurnChestHelpDialogClosed)
      cases.push_back(kind);
  }
};

TEST(ChestHelpDialogTest, ShowsTheTurnsOfEachTierAndMarksItSeen) {
  Bed bed;
  ViewEventRecorder events;
  // Subscribed before Display, or the opened event would be missed.
  ServiceLocator::ViewEvents()->OnAnyEvent().Add({&events, &ViewEventRecorder::OnEvent});
  EXPECT_FALSE(ChestHelpDialog::HasSeen());
  const Engine::Task<bool> closed = ChestHelpDialog::Display();
  bed.Harness().Frame(3);
  ChestHelpDialog* dialog = Open<ChestHelpDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> labels;
  for (const auto& label : dialog->ChestLabels) labels.push_back(label->Text());
  // Turn counts are grouped like other numbers, as the 1,500 of the last tier shows.
  EXPECT_EQ(labels, (std::vector<std::string>{"5 turns", "12 turns", "1,500 turns"}));
  // Opening alone marks the help as seen; this is checked before the dialog is closed.
  EXPECT_TRUE(ChestHelpDialog::HasSeen());
  EXPECT_TRUE(dialog->ChestView->GetNode().ActiveInHierarchy());
  dialog->Close();
  bed.Harness().Frame(2);
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(events.cases,
            (std::vector<game::ViewEvent::ViewEventTypeCase>{game::ViewEvent::kTurnChestHelpDialogOpened,
                                                             game::ViewEvent::kTurnChestHelpDialogClosed}));
  // Takes the same object and method as Add, which is how the bus finds the handler to drop before
  // the recorder goes out of scope.
  ServiceLocator::ViewEvents()->OnAnyEvent().Remove({&events, &ViewEventRecorder::OnEvent});
}

// The match screens' chest widget opens the installed help once the player has seen it.
TEST(ChestHelpDialogTest, TheChestWidgetOpensItOnceSeen) {
  Bed bed;
  TurnProgressChestView& widget = TurnProgressChestTemplates::AddWidget(*bed.UI.Bindings.UI.Root, {30, 300});
  widget.GetNode().SetActive(true);
  // The flag is still unset in a new bed, so this tap is the unseen case and must open nothing.
  widget.OnTapped();
  bed.Harness().Frame(2);
  EXPECT_EQ(Open<ChestHelpDialog>(bed), nullptr) << "the first look is the tutorial's";
  (*bed.Player.Record().mutable_flags())[ChestHelpDialog::kSeenFlag] = 1;
  // The same tap with only the flag changed, so the flag alone decides whether the help opens.
  widget.OnTapped();
  bed.Harness().Frame(2);
  EXPECT_NE(Open<ChestHelpDialog>(bed), nullptr);
}

// The dialog names just the 500 coins, but closing it must also pay the gift's gems and tickets,
// so all three balances are checked.
TEST(SingleTimeGrantDialogTest, ShowsTheFirstGrantAndClaimsEveryGrantOnceOnClose) {
  Bed bed;
  const Engine::Task<bool> closed = SingleTimeGrantDialog::Display(Bed::WelcomeGift);
  bed.Harness().Frame(2);
  SingleTimeGrantDialog* dialog = Open<SingleTimeGrantDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->HeaderText->Text(), "Welcome gift");
  EXPECT_EQ(dialog->BodyText->Text(), "Here are 500 coins to start with!");
  EXPECT_EQ(dialog->QuantityLabel->Text(), "500");
  EXPECT_EQ(dialog->CoinHUDLabel->Text(), "1,200") << "the balance before the claim";
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins) << "nothing is claimed while it is open";
  ASSERT_TRUE(bed.Harness().Tap(dialog->GetNode().Path() + "/Panel/Collect"));
  bed.Harness().Frame(3);
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins + Bed::WelcomeGiftCoins);
  EXPECT_EQ(bed.Amount(Bed::Gems), Bed::WelcomeGiftGems);
  EXPECT_EQ(bed.Amount(Bed::Tickets), Bed::WelcomeGiftTickets);

  // Shown again for a reward already claimed: it looks the same and changes nothing.
  const Engine::Task<bool> again = SingleTimeGrantDialog::Display(Bed::WelcomeGift);
  bed.Harness().Frame(2);
  // Looked up again, because the pointer from the first showing belongs to a dialog that has
  // closed.
  dialog = Open<SingleTimeGrantDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  // 1,200 coins at the start plus the 500 claimed by the first showing.
  EXPECT_EQ(dialog->CoinHUDLabel->Text(), "1,700");
  dialog->Close();
  bed.Harness().Frame(3);
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(bed.Amount(Bed::Coins), Bed::StartingCoins + Bed::WelcomeGiftCoins);
  EXPECT_EQ(bed.Amount(Bed::Gems), Bed::WelcomeGiftGems);
}

// A bar that only remembers whether it is suppressed.
class Banner final : public IAdBanner {
 public:
  // Visibility is just the opposite of suppression, so the tests can read the flag directly.
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

// Runs the same check over a table of dialogs, each with its own way to open and to close. The bar
// must be suppressed while the dialog is up and released after it closes, so a dialog that begins
// the suppression without ending it fails here.
TEST(RewardDialogsBannerTest, EachDialogHidesTheAdBarWhileOpen) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<void(Bed&)> close;
  };
  const std::vector<Case> cases = {
      {"chest overlay", [] { (void)ChestOverlayDialog::Display("wood", Resources({Bed::Gems}), false); },
       [](Bed& bed) {
         // The overlay is closed the way a player does it, by opening the chest and collecting, so
         // its display sequence runs to its end and closes the dialog itself.
         TurnProgressChestOverlay& chest = *Open<ChestOverlayDialog>(bed)->ChestOverlay;
         chest.OnTapToOpen();
         bed.Harness().Advance(3);
         chest.OnCollectClicked();
       }},
      {"chest opened", [] { ChestOpenedDialog::Display(Resources({Bed::Gems})); },
       [](Bed& bed) { Open<ChestOpenedDialog>(bed)->OnCloseClicked(); }},
      {"chest help", [] { (void)ChestHelpDialog::Display(); }, [](Bed& bed) { Open<ChestHelpDialog>(bed)->Close(); }},
      {"single-time grant", [] { (void)SingleTimeGrantDialog::Display(Bed::WelcomeGift); },
       [](Bed& bed) { Open<SingleTimeGrantDialog>(bed)->Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed;
    // Declared after the bed and therefore destroyed before it, so the UI has to be given a null
    // banner at the end of the loop body.
    Banner banner;
    // Installed before the dialog opens, because the suppression begins when the dialog is shown.
    bed.UI.UI.SetMainAdBanner(&banner);
    c.open();
    bed.Harness().Frame(2);
    EXPECT_TRUE(banner.suppressed);
    c.close(bed);
    bed.Harness().Advance(2);
    EXPECT_FALSE(banner.suppressed);
    bed.UI.UI.SetMainAdBanner(nullptr);
  }
}

}  // namespace
}  // namespace Vevidu::Game
