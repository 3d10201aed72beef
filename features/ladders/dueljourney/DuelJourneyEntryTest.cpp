// The ways back into the journey: the reminder, the first-time dialog and
// the temporary entry button.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/dueljourney/DuelJourneyConceedMatchDialog.h"
#include "features/ladders/dueljourney/DuelJourneyFtueDialog.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "features/ladders/dueljourney/DuelJourneyReminderDialog.h"
#include "features/ladders/dueljourney/DuelJourneyTempBtn.h"
#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = Testing::DuelJourneyUiTestBed;
using Testing::DuelJourneyTestBed;

// The dialog has to pick the running event out of two. The text, the event it holds and the
// portrait are checked in turn, then Go must both complete the task and take the dialog away.
TEST(DuelJourneyReminderDialogTest, ItNamesTheRunningEventsBossAndGoCloses) {
  Bed bed;
  // Another event of the journey, with its own boss, is not the one that runs.
  const auto& upcoming = bed.world.AddEvent(Bed::Event + 1, DuelJourneyTestBed::List::Upcoming);
  const std::string boss = bed.world.manager.GetBossCharacter().name();
  // If the two bosses had the same name, the text check below could not tell which event the
  // dialog had read.
  ASSERT_NE(bed.world.manager.GetBossCharacter(&upcoming).name(), boss);
  const Engine::Task<void> closed = DuelJourneyReminderDialog::Display();
  bed.Harness().Advance(1);
  auto* dialog = bed.Shown<DuelJourneyReminderDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bodyText->Text(), boss + " is waiting at the top of your ladder. Keep climbing!");
  EXPECT_EQ(dialog->curEventInstance, bed.world.manager.GetCurDuelJourneyEvent());
  auto* portrait = dialog->bossContainer->GetComponentInChildren<DuelJourneyBoss>();
  ASSERT_NE(portrait, nullptr);
  // A portrait without a state reads as an empty text here and fails the comparison.
  EXPECT_EQ(portrait->stateSwitch->State().value_or(""), DuelJourneyBoss::NormalState);
  // Rendering again replaces the portrait rather than stacking a second one.
  dialog->Render();
  bed.Harness().Advance(0.1);
  EXPECT_EQ(dialog->bossContainer->GetComponentsInChildren<DuelJourneyBoss>().size(), 1U);

  bed.Harness().Click(dialog->GetNode().Path() + "/Panel/Go");
  bed.Await(closed);
  bed.Harness().Advance(1);
  EXPECT_EQ(bed.Shown<DuelJourneyReminderDialog>(), nullptr);
}

// Checks the task on both sides of the tap: still pending while the dialog is open, completed once
// Ok has closed it. The first check matters because a task that was complete from the start would
// pass the second.
TEST(DuelJourneyFtueDialogTest, DisplayCompletesWhenItCloses) {
  Bed bed;
  const Engine::Task<void> closed = DuelJourneyFtueDialog::Display();
  bed.Harness().Advance(1);
  auto* dialog = bed.Shown<DuelJourneyFtueDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(closed.IsCompleted());
  bed.Harness().Click(dialog->GetNode().Path() + "/Panel/Ok");
  bed.Await(closed);
  EXPECT_TRUE(closed.IsCompleted());
}

TEST(DuelJourneyTempBtnTest, TheButtonShowsOnlyWhileAnEventRuns) {
  struct Case {
    const char* name;
    DuelJourneyTestBed::List list;
    bool shown;
  };
  // Each case puts the same event in a different list before the button exists, so the list alone
  // decides whether the container is shown.
  for (const Case& c :
       {Case{"running", DuelJourneyTestBed::List::Active, true}, Case{"ended", DuelJourneyTestBed::List::Ended, false},
        Case{"upcoming", DuelJourneyTestBed::List::Upcoming, false}}) {
    SCOPED_TRACE(c.name);
    Bed bed;
    bed.world.Move(Bed::Event, c.list);
    Engine::Node& holder = Engine::Node::Create("Entry", &*bed.UI.Bindings.UI.Root);
    // The holder is switched off before the component is added and on again after its container is
    // set. The component's first enabling therefore finds the container in place.
    holder.SetActive(false);
    Engine::Node& container = Engine::Node::Create("Container", &holder);
    auto& button = holder.AddComponent<DuelJourneyTempBtn>();
    button.container = container;
    holder.SetActive(true);
    bed.Harness().Advance(0.1);
    EXPECT_EQ(container.ActiveSelf(), c.shown);
    // It looks again each time it is enabled.
    bed.world.Move(Bed::Event, DuelJourneyTestBed::List::Active);
    // Off and on again makes the component look a second time. In the ended and upcoming cases the
    // container goes from hidden to shown, although the button itself was not touched.
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_TRUE(container.ActiveSelf());
  }
}

// Uses the journey the way the match screens do: the question through an installed interface, the
// ladder through the panel's own pointer. One stored state runs through the whole test, so each
// part builds on what the part before left behind.
TEST(DuelJourneyMatchScreenLinkTest, TheMatchScreensReachTheJourneysDialogsAndLadder) {
  Bed bed;
  bed.world.Run(DuelJourneySetConfigIndexCommand::Create(Bed::Event, -1));
  bed.world.Stored().set_progress(4);
  bed.world.Stored().set_lives_left(2);

  // Leaving a ladder match asks first.
  IDuelJourneyConcedeDialog* concede = IDuelJourneyConcedeDialog::Installed();
  ASSERT_NE(concede, nullptr);
  const Engine::Task<bool> leave = concede->Display();
  bed.Harness().Advance(0.5);
  auto* question = bed.Shown<DuelJourneyConceedMatchDialog>();
  ASSERT_NE(question, nullptr);
  // Calls the handler directly instead of tapping the button. The lives then go from 2 to 1, the
  // same loss as through a tap.
  question->OnConceedClicked();
  EXPECT_TRUE(bed.Await(leave));
  EXPECT_EQ(bed.world.Stored().lives_left(), 1);

  // A new match-end panel reads the ladder of the running event.
  Engine::Node& holder = Engine::Node::Create("Panel", &*bed.UI.Bindings.UI.Root);
  auto& panel = holder.AddComponent<MatchEndDuelJourneyPanel>();
  // The test never sets the ladder, so a value here shows that the panel gets it by itself when it
  // is added.
  ASSERT_NE(panel.ladder, nullptr);
  EXPECT_EQ(panel.ladder->GetState().progress(), 4);
  EXPECT_EQ(panel.ladder->GetLevelCount(), 10);
  EXPECT_EQ(panel.ladder->GetTotalLives(), Testing::DuelJourneyTestContent::Lives);
  EXPECT_EQ(panel.ladder->GetBossViewIcon(), bed.world.manager.GetBossCharacter().view_icon());
  // Progress is 4 of ten levels, so there is nothing to claim yet.
  EXPECT_FALSE(panel.ladder->CanClaimRewards());

  // Out of lives, the next level first offers the revive; giving up hides the overlay.
  bed.world.Stored().set_lives_left(0);
  bool hidden = false;
  // Not awaited yet, because the task waits for an answer to the revive offer, which the test
  // gives by tapping GiveUp below.
  const Engine::Task<void> next = panel.PlayNextLevel([&hidden] { hidden = true; });
  bed.Harness().Advance(1);
  auto* outOfLives = bed.Shown<DuelJourneyOutOfLivesDialog>();
  ASSERT_NE(outOfLives, nullptr);
  bed.Harness().Click(outOfLives->GetNode().Path() + "/Panel/GiveUp");
  bed.Await(next);
  // Giving up restarts the ladder, so the 4 read through the panel earlier is now 0.
  EXPECT_EQ(bed.world.Stored().progress(), 0);
  EXPECT_FALSE(hidden) << "given up, the ladder has its lives back and the next level begins";
}

}  // namespace
}  // namespace Vevidu::Game
