// The league tutorial over the league world: the ways out of a first view,
// the completion award given once, and a close that waits for the
// celebration and the logged action.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopRewardTemplates.h"
#include "player/Player.h"
#include "ui/widgets/Carousel.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Testing::LeagueScreensTestBed;
using Testing::LeaguesTestBed;

// Starts each test with a player in "Pro2" and a configuration in which completing the tutorial is
// worth 25 points, the score the award test expects to see sent.
class LeagueTutorialDialogTest : public ::testing::Test {
 protected:
  LeagueTutorialDialogTest() {
    RegisterShopRewardTemplates();
    JsonValue config = LeaguesTestBed::League({{"WinMatch", 10}, {LeagueTutorialDialog::CompletionAction, 25}},
                                              LeagueScreensTestBed::TierIds());
    bed.world.Start(config, {}, "Pro2", true);
    ServiceLocator::SetLeagues(bed.world.manager.get());
  }

  // Throws when no dialog is found because the function returns a reference, and gtest's ASSERT
  // macros work only in functions returning void.
  LeagueTutorialDialog& Open() {
    closed_ = LeagueTutorialDialog::Display();
    bed.Frame(3);
    auto found = bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueTutorialDialog>();
    if (found.empty()) throw std::logic_error("The tutorial did not open");
    return *found.front();
  }

  // Moves one slide and then lets time and frames pass, so that the carousel has settled before
  // the next check or step.
  void Step(LeagueTutorialDialog& dialog, bool forward) {
    if (forward) {
      dialog.Slides->OnForwardClicked();
    } else {
      dialog.Slides->OnBackClicked();
    }
    bed.ui.Harness.Advance(1);
    bed.Frame(2);
  }

  bool ButtonsShown(LeagueTutorialDialog& dialog) {
    return dialog.CloseButton->ActiveSelf() && dialog.ContinueButton->ActiveSelf();
  }

  // Searches the whole UI root, as the celebration is a dialog of its own and not a child of the
  // tutorial.
  std::vector<IAPCelebrationDialog*> Celebrations() {
    return bed.ui.Bindings.UI.Root->GetComponentsInChildren<IAPCelebrationDialog>();
  }

  std::int32_t Flag() { return bed.world.bed.Player().GetFlag(LeagueTutorialDialog::CompletedFlag, -1); }

  LeagueScreensTestBed bed;
  std::optional<Engine::Task<bool>> closed_;
};

// The opening slide counts as seen, so the ways out are expected after the second step forward and
// not after the first.
TEST_F(LeagueTutorialDialogTest, AFirstViewHidesTheWaysOutUntilEverySlideWasSeenAndAwardsOnce) {
  LeagueTutorialDialog& dialog = Open();
  EXPECT_TRUE(dialog.FirstTimeView());
  EXPECT_FALSE(dialog.CloseButton->ActiveSelf());
  EXPECT_FALSE(dialog.ContinueButton->ActiveSelf());
  Step(dialog, true);
  EXPECT_FALSE(ButtonsShown(dialog));
  Step(dialog, true);
  EXPECT_TRUE(ButtonsShown(dialog));
  EXPECT_EQ(Flag(), 1);
  // Going back and returning to the last slide must not complete the tutorial again; a second log
  // would add another 25 to the sent scores.
  Step(dialog, false);
  Step(dialog, true);
  bed.Frame(3);
  EXPECT_EQ(bed.world.SentScores(), std::vector<std::int32_t>{25}) << "the completion action is logged once";
}

// The display task has to stay open while AwardAndClose awaits the celebration, and answer true
// only once that has been closed.
TEST_F(LeagueTutorialDialogTest, ClosingACompletedFirstViewWaitsForTheCelebration) {
  LeagueTutorialDialog& dialog = Open();
  Step(dialog, true);
  Step(dialog, true);
  dialog.Close();
  bed.Frame(3);
  ASSERT_EQ(Celebrations().size(), 1U);
  EXPECT_FALSE(closed_->IsCompleted()) << "the celebration is still open";
  Celebrations().front()->Close();
  bed.ui.Harness.Advance(2);
  bed.Frame(4);
  ASSERT_TRUE(closed_->IsCompleted());
  EXPECT_TRUE(closed_->Result());
  EXPECT_TRUE(bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueTutorialDialog>().empty());
}

TEST_F(LeagueTutorialDialogTest, AfterCompletionTheWaysOutShowAtOnceAndNothingIsAwarded) {
  // The flag is set before opening because Show reads it just once, to choose between a first and
  // a later view.
  bed.world.SetFlag(LeagueTutorialDialog::CompletedFlag, 1);
  LeagueTutorialDialog& dialog = Open();
  EXPECT_FALSE(dialog.FirstTimeView());
  EXPECT_TRUE(ButtonsShown(dialog));
  Step(dialog, true);
  Step(dialog, true);
  // The close button is active on a later view, so the underlay tap goes through to Close, and
  // with didAward_ still false no celebration comes first.
  dialog.OnUnderlayClicked();
  bed.Frame(3);
  ASSERT_TRUE(closed_->IsCompleted());
  EXPECT_TRUE(Celebrations().empty());
  EXPECT_TRUE(bed.world.SentScores().empty());
}

TEST_F(LeagueTutorialDialogTest, TheUnderlayClosesOnlyWhileTheWaysOutShow) {
  LeagueTutorialDialog& dialog = Open();
  dialog.OnUnderlayClicked();
  bed.Frame(3);
  EXPECT_FALSE(closed_->IsCompleted());
  // Still unset: the refused tap neither closed the dialog nor reached OnComplete, which is what
  // writes the flag.
  EXPECT_EQ(Flag(), -1);
}

}  // namespace
}  // namespace Vevidu::Game
