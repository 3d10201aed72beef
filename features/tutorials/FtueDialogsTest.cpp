/*
 * Runs the first-time dialogs against a full test bed: each test opens a dialog through its static
 * Display, lets the bed settle, finds the live component under the UI root and drives it by
 * clicks, the back key or direct closes. What is checked is what outlasts the dialog: the returned
 * task, the player's flags, the counted stats and the coin balance. A Bed is built afresh for each
 * test or table row, so no flag, stat or coin carries over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/tutorials/FtueRewardDialog.h"
#include "features/tutorials/FtueSoloCompleteDialog.h"
#include "features/tutorials/LeagueRulesDialog.h"
#include "features/tutorials/testing/TutorialTestBed.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/SkipTutorialDialog.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "ui/core/UIManager.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = TutorialTestBed;

template <class T>
T* Shown(Bed& bed) {
  // The first match is taken, so a test that shows one dialog of a type at a time gets that one;
  // null means it is gone or never came up.
  auto found = bed.UI.Bindings.UI.Root->GetComponentsInChildren<T>();
  return found.empty() ? nullptr : found.front();
}

// The counts of the first-time dialogs' own actions; the UI manager's dialog views are left out.
std::vector<StatsAction> Counted(Bed& bed) {
  static const std::set<StatsAction> own = {
      StatsAction::ftue_basic_rules_start,  StatsAction::ftue_basic_rules_finished,
      StatsAction::ftue_score_rules_start,  StatsAction::ftue_score_rules_finished,
      StatsAction::ftue_combo_rules_start,  StatsAction::ftue_combo_rules_finished,
      StatsAction::ftue_major_rules_start,  StatsAction::ftue_major_rules_finished,
      StatsAction::leagues_start_tutorial,  StatsAction::leagues_complete_tutorial,
      StatsAction::ftue_view_cheering_step, StatsAction::ftue_skip_popup};
  std::vector<StatsAction> actions;
  // The recorded order is kept, so the comparisons below also check that a start is counted before
  // its finish.
  for (const auto& count : bed.Player.Stats.Counts) {
    if (own.count(count.Action) != 0) actions.push_back(count.Action);
  }
  return actions;
}

// A flag that was never set reads as 0, so a check for 0 does not tell absent from stored zero.
std::int32_t Flag(Bed& bed, const char* name) { return bed.Player.Player().GetFlag(name, 0); }

// The spot the reward's gem flies to.
void AddGemMarker(Bed& bed) {
  Engine::NodeBuilder spot = Engine::NodeBuilder(*bed.UI.Bindings.UI.SceneCanvas).Child("GemSpot");
  spot.Anchor(Engine::AnchorPreset::TopRight, {-80, -80}).Size(80, 80);
  auto& marker = spot.Add<UXHighlightableElement>();
  // The key is in place before Register, and it is the same one the dialog looks up when it
  // closes.
  marker.HighlightKey = FtueRewardDialog::MarkerKey;
  marker.Register();
}

// Pages the carousel forward until it has shown every page.
void PageThrough(Bed& bed, Carousel& slides) {
  // One click per page is one more than needed: from the first of three pages two clicks reach the
  // last, and the third asks for a page beyond it. Time advances between clicks so that each slide
  // can move.
  for (std::size_t i = 0; i < slides.Contents.size(); ++i) {
    slides.OnForwardClicked();
    bed.Harness().Advance(0.5);
  }
}

TEST(FtueRulesDialogTest, BasicRulesAreDueUntilTheirFlagAndOnlyWithoutTheExperiment) {
  struct Case {
    std::optional<std::int32_t> flag;
    std::int32_t variant;
    bool due;
  };
  // The flag rows show that absent, 0 and -1 all leave the rules due and 1 ends them; the last two
  // rows show that variants 1 and 2 both suppress them even without the flag.
  for (const Case& c : {Case{std::nullopt, 0, true}, Case{0, 0, true}, Case{-1, 0, true}, Case{1, 0, false},
                        Case{std::nullopt, 1, false}, Case{std::nullopt, 2, false}}) {
    // -99 stands for an absent flag, in the trace text alone.
    SCOPED_TRACE(std::to_string(c.flag.value_or(-99)) + " / " + std::to_string(c.variant));
    Bed bed;
    const std::map<std::string, std::int32_t> variants = {{FtueRulesDialog::NoTutorialPopupExperiment, c.variant}};
    bed.Player.Player().SetExperiments(std::make_unique<Testing::MapExperiments>(variants));
    // Written only when the row has a value, which keeps the absent flag a different case from a
    // stored 0.
    if (c.flag) (*bed.Player.Player().Record().mutable_flags())[FtueRulesDialog::BasicRulesFlag] = *c.flag;
    EXPECT_EQ(FtueRulesDialog::ShouldShowBasicRules(), c.due);
  }
}

TEST(FtueRulesDialogTest, ThePagesMustBeSeenBeforeTheUnderlayClosesAndTheBasicPageSetsItsFlag) {
  Bed bed;
  Engine::Task<bool> shown = FtueRulesDialog::DisplayBasicRules();
  bed.Settle();
  FtueRulesDialog* rules = Shown<FtueRulesDialog>(bed);
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(Counted(bed), std::vector<StatsAction>{StatsAction::ftue_basic_rules_start});
  EXPECT_FALSE(rules->CloseButton->ActiveSelf());
  EXPECT_TRUE(rules->ContinueButton->ActiveSelf());
  // Still on the first page, so this click must leave the dialog open.
  rules->OnUnderlayClicked();
  bed.Settle();
  // Comparing with the earlier pointer also rules out that the dialog closed and a new one took
  // its place.
  ASSERT_EQ(Shown<FtueRulesDialog>(bed), rules) << "pages remain unseen";

  PageThrough(bed, *rules->Slides);
  EXPECT_TRUE(rules->CloseButton->ActiveSelf());
  EXPECT_FALSE(rules->ContinueButton->ActiveSelf());
  rules->OnUnderlayClicked();
  EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return shown.IsCompleted(); }));
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(Counted(bed),
            (std::vector<StatsAction>{StatsAction::ftue_basic_rules_start, StatsAction::ftue_basic_rules_finished}));
  // The flag is set by finishing the basic rules; the game rules test below ends with it still 0.
  EXPECT_EQ(Flag(bed, FtueRulesDialog::BasicRulesFlag), 1);
}

TEST(FtueRulesDialogTest, ASecondCloseCompletesNothingAndTheGameRulesCountNothing) {
  Bed bed;
  int answers = 0;
  struct Counter {
    // A static function instead of a capturing lambda: its parameters live in the coroutine's
    // frame, while captures would go with the lambda object. The counter is taken by reference and
    // is declared before the task, so it outlives it.
    static Engine::Task<void> Await(Engine::Task<bool> task, int& answers) {
      co_await task;
      ++answers;
    }
  };
  Engine::Task<void> counting = Counter::Await(FtueRulesDialog::DisplayGameRules(), answers);
  bed.Settle();
  FtueRulesDialog* rules = Shown<FtueRulesDialog>(bed);
  ASSERT_NE(rules, nullptr);
  // Three closes in a row, by code, by back key and by code again, must still give one answer.
  rules->Close();
  bed.UI.UI.OnEscapePressed();
  rules->Close();
  bed.Settle();
  EXPECT_TRUE(counting.IsCompleted());
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(Shown<FtueRulesDialog>(bed), nullptr);
  EXPECT_TRUE(Counted(bed).empty());
  EXPECT_EQ(Flag(bed, FtueRulesDialog::BasicRulesFlag), 0);
}

TEST(SkipTutorialDialogTest, EachStateAnswersOnceAndOnlyTheFirstCountsTheAnswer) {
  struct Case {
    bool first;
    bool skip;
    std::int64_t counted;  // -1: no stat
  };
  // The mid-tutorial rows expect no stat at all; in the first state a skip counts 1 and a refusal
  // counts 0.
  for (const Case& c : {Case{false, true, -1}, Case{false, false, -1}, Case{true, true, 1}, Case{true, false, 0}}) {
    SCOPED_TRACE(std::string(c.first ? "first" : "mid") + (c.skip ? " skip" : " keep"));
    Bed bed;
    Engine::Task<bool> answer = SkipTutorialDialog::Display(c.first);
    bed.Settle();
    SkipTutorialDialog* dialog = Shown<SkipTutorialDialog>(bed);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stateSwitch->State(),
              std::optional<std::string>(c.first ? SkipTutorialDialog::FirstState : SkipTutorialDialog::MidState));
    if (c.skip) {
      dialog->OnSkip();
    } else {
      // The back key is a refusal: the task then answers false and the tutorial goes on.
      bed.UI.UI.OnEscapePressed();
    }
    bed.Settle();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.skip);
    std::vector<std::int64_t> counted;
    for (const auto& count : bed.Player.Stats.Counts) {
      if (count.Action == StatsAction::ftue_skip_popup)
        counted.push_back(std::get<std::int32_t>(count.Properties.at(StatsProp::skip)));
    }
    // Comparing whole lists also catches a stat that was counted twice.
    EXPECT_EQ(counted, c.counted < 0 ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{c.counted});
  }
}

TEST(LeagueRulesDialogTest, AFirstViewPaysOnceWhenEveryPageWasSeen) {
  Bed bed;
  Engine::Task<bool> shown = Rules2Dialog::Display();
  bed.Settle();
  Rules2Dialog* dialog = Shown<Rules2Dialog>(bed);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->FirstTimeView());
  EXPECT_FALSE(dialog->CloseButton->ActiveSelf());
  // A first view hides both buttons, so paging is the way on until the last page brings the close
  // button.
  EXPECT_FALSE(dialog->ContinueButton->ActiveSelf());
  PageThrough(bed, *dialog->Slides);
  // Paging on past the end reports nothing again.
  PageThrough(bed, *dialog->Slides);
  EXPECT_TRUE(dialog->DidAward());
  EXPECT_TRUE(dialog->CloseButton->ActiveSelf());
  dialog->OnUnderlayClicked();
  EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return shown.IsCompleted(); }));
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(Flag(bed, Rules2Dialog::CompletedFlag), 1);
  // Finishing one rules dialog leaves the other's flag alone, as each has its own.
  EXPECT_EQ(Flag(bed, Rules3Dialog::CompletedFlag), 0);
  EXPECT_EQ(Counted(bed),
            (std::vector<StatsAction>{StatsAction::leagues_start_tutorial, StatsAction::leagues_complete_tutorial}));
}

TEST(LeagueRulesDialogTest, TheBackKeyBeforeTheLastPageOrALaterViewPaysNothing) {
  struct Case {
    const char* name;
    std::int32_t leaguesTutorial;
    bool firstTime;
  };
  // The first row leaves before the last page; the second sees all pages, but its tutorial flag is
  // already 1. Neither may pay or set the completed flag.
  for (const Case& c : {Case{"first view, back key", 0, true}, Case{"later view", 1, false}}) {
    SCOPED_TRACE(c.name);
    Bed bed;
    (*bed.Player.Player().Record().mutable_flags())[LeagueRulesDialog::LeaguesTutorialFlag] = c.leaguesTutorial;
    Engine::Task<bool> shown = Rules3Dialog::Display();
    bed.Settle();
    Rules3Dialog* dialog = Shown<Rules3Dialog>(bed);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FirstTimeView(), c.firstTime);
    EXPECT_EQ(dialog->CloseButton->ActiveSelf(), !c.firstTime);
    EXPECT_EQ(dialog->ContinueButton->ActiveSelf(), !c.firstTime);
    if (!c.firstTime) PageThrough(bed, *dialog->Slides);
    bed.UI.UI.OnEscapePressed();
    EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return shown.IsCompleted(); }));
    // The answer is true although nothing was paid, so a caller can't read the reward from it.
    EXPECT_TRUE(shown.Result());
    bed.Settle();
    EXPECT_EQ(Shown<Rules3Dialog>(bed), nullptr);
    EXPECT_EQ(Flag(bed, Rules3Dialog::CompletedFlag), 0);
    EXPECT_EQ(Counted(bed),
              c.firstTime ? std::vector<StatsAction>{StatsAction::leagues_start_tutorial} : std::vector<StatsAction>{});
  }
}

TEST(FtueRewardDialogTest, TheCheerRepeatsItsKeysAndTheStepCountsFromOne) {
  // 4 % 3 gives 1, and -1 wraps round to the last key, 2. With no keys the index is 0, without a
  // division by zero.
  EXPECT_EQ(FtueRewardDialog::CheerIndex(4, 3), 1U);
  EXPECT_EQ(FtueRewardDialog::CheerIndex(0, 3), 0U);
  EXPECT_EQ(FtueRewardDialog::CheerIndex(-1, 3), 2U);
  EXPECT_EQ(FtueRewardDialog::CheerIndex(7, 0), 0U);

  Bed bed;
  (void)FtueRewardDialog::Display(4);
  bed.Settle();
  FtueRewardDialog* dialog = Shown<FtueRewardDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->textLocKeys.size(), 3U);
  // Turn 4 with three keys shows the second cheer, index 1.
  EXPECT_EQ(dialog->label->Text(), Common::Loc::alize(Common::Loc::GeneralSheet, dialog->textLocKeys[1]));
  ASSERT_EQ(Counted(bed), std::vector<StatsAction>{StatsAction::ftue_view_cheering_step});
  for (const auto& count : bed.Player.Stats.Counts) {
    if (count.Action == StatsAction::ftue_view_cheering_step) {
      // Turns count from 0 and steps from 1, so turn 4 is step 5.
      EXPECT_EQ(std::get<std::int32_t>(count.Properties.at(StatsProp::step)), 5);
    }
  }
}

TEST(FtueRewardDialogTest, TheGemFliesToItsMarkerAndPaysOnceOrWithoutAMarkerTheDialogStillGoes) {
  for (const bool withMarker : {true, false}) {
    SCOPED_TRACE(withMarker ? "marker" : "no marker");
    Bed bed;
    const Engine::TestLogSink logs;
    if (withMarker) AddGemMarker(bed);
    bed.Settle();
    Engine::Task<bool> shown = FtueRewardDialog::Display(0);
    bed.Settle();
    FtueRewardDialog* dialog = Shown<FtueRewardDialog>(bed);
    ASSERT_NE(dialog, nullptr);
    // The second close comes while the first is still in progress and must not start another
    // flight; with a marker that would pay 10 coins instead of 5.
    dialog->Close();
    dialog->Close();
    if (withMarker) {
      EXPECT_FALSE(dialog->GetNode().ActiveSelf()) << "hidden at once, gone after the flight";
    }
    // The limit of 10 leaves ample room for the flight of 0.5 and the pulse of 0.35.
    EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return shown.IsCompleted(); }, 10));
    bed.Settle();
    EXPECT_EQ(Shown<FtueRewardDialog>(bed), nullptr);
    EXPECT_EQ(bed.Amount(Bed::Coins), withMarker ? FtueRewardDialog::RewardAmount : 0);
    // One log line without a marker, despite two closes, shows that the lookup ran once.
    EXPECT_EQ(logs.Matching("Couldn't find any highlightable elements by key ftue_gem_marker").size(),
              withMarker ? 0U : 1U);
  }
}

TEST(FtueRewardDialogTest, ADialogDestroyedDuringTheFlightStillPaysAndLeavesItselfAlone) {
  Bed bed;
  AddGemMarker(bed);
  bed.Settle();
  Engine::Task<bool> shown = FtueRewardDialog::Display(0);
  bed.Settle();
  FtueRewardDialog* dialog = Shown<FtueRewardDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  dialog->Close();
  // The flight has begun but its coins are not yet paid, so the payment now falls to the dialog's
  // OnDestroy.
  Engine::Object::Destroy(&dialog->GetNode());
  bed.Settle(1);
  ASSERT_EQ(Shown<FtueRewardDialog>(bed), nullptr);
  EXPECT_TRUE(shown.IsCompleted()) << "a destroyed dialog answers at once";
  // Under the sanitizers a touch of the freed dialog after the flight fails the run.
  EXPECT_TRUE(bed.Harness().AdvanceUntil([&] { return bed.Amount(Bed::Coins) == FtueRewardDialog::RewardAmount; }, 10));
  bed.Settle();
  // Checked again after settling, since a second payment would come late and raise the balance to
  // 10.
  EXPECT_EQ(bed.Amount(Bed::Coins), FtueRewardDialog::RewardAmount);
}

TEST(FtueSoloCompleteDialogTest, EveryCloseAnswersTrueOnce) {
  Bed bed;
  Engine::Task<bool> shown = FtueSoloCompleteDialog::Display();
  bed.Settle();
  ASSERT_NE(Shown<FtueSoloCompleteDialog>(bed), nullptr);
  // The back key closes the dialog, which answers true; its destruction afterwards tries to answer
  // again and changes nothing.
  bed.UI.UI.OnEscapePressed();
  bed.Settle();
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(Shown<FtueSoloCompleteDialog>(bed), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
