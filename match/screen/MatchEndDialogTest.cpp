/*
 * Runs the match-end dialog over a hosted match and checks what it shows and which action its task
 * ends with. Open starts the dialog with a chosen outcome and hands back its answer as a task;
 * Dialog finds the dialog on the dialog canvas, or null once it has gone. A recording fake takes
 * the place of the flows that open a match, so a test can let a match open, fail or wait. The
 * tests run frames between an action and the checks on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/match/player_match.pb.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "match/screen/MatchEndDialog.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "services/social/matches/Match.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Action = MatchEndDialog::Action;
using Testing::MatchScreenHost;

// Each call is noted as one line of text, a word for the method and then its arguments, so that a
// test can compare the whole request at once: a rematch of host-match from match_end reads
// "rematch host-match match_end".
class AnsweringFlows : public IMatchPlayFlows {
 public:
  Engine::Task<bool> BeginPlayNextMatch(std::string source) override { return Answer("next " + source); }
  Engine::Task<bool> BeginPlayNewMatch(std::string source) override { return Answer("new " + source); }
  Engine::Task<bool> BeginPlayAnyMatch(std::string source) override { return Answer("any " + source); }
  Engine::Task<bool> BeginRematch(std::string matchId, std::string source) override {
    return Answer("rematch " + matchId + " " + source);
  }
  bool opens = true;
  // When set, the match opens only once the test answers it.
  Engine::Promise<bool>* held = nullptr;
  std::vector<std::string> asked;

 private:
  // The request is noted before the answer is chosen, so a test sees it even while the match is
  // still held. A held promise takes precedence over `opens`.
  Engine::Task<bool> Answer(std::string what) {
    asked.push_back(std::move(what));
    if (held != nullptr) return held->GetTask();
    return Engine::Task<bool>::FromResult(opens);
  }
};

// The dialog over the host's match, which the player leads 1234 to 900 against a hard bot.
class MatchEndDialogTest : public ::testing::Test {
 protected:
  MatchEndDialogTest() {
    // The player cards read the player's level.
    ServiceLocator::SetUpDefaults();
    game::LocalMatch& local = (*host_.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId];
    local.set_difficulty("Hard");
    for (game::MatchGamePlayer& seat : *local.mutable_game_state()->mutable_players()) {
      seat.set_score(seat.player_id() == Testing::MatchTestBed::PlayerId ? 1234 : 900);
    }
  }

  // The summary takes the scores from the match record, then has its outcome overwritten, so a
  // case can pick any outcome without playing the match to that end. The frames run before the
  // return, as callers look the dialog up at once.
  Engine::Task<Action> Open(MatchEndSummary::Outcome outcome, bool onGameScreen) {
    MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
    MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
    summary.outcome = outcome;
    Engine::Task<Action> answer = MatchEndDialog::Display(std::move(summary), onGameScreen, &flows_);
    host_.Harness().Frame(2);
    return answer;
  }
  // Null both without a dialog canvas and without a dialog on it, which the tests read as
  // "closed".
  MatchEndDialog* Dialog() const {
    Engine::Node* canvas = host_.Ui.UI.DialogCanvas();
    return canvas != nullptr ? canvas->GetComponentInChildren<MatchEndDialog>() : nullptr;
  }

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
  AnsweringFlows flows_;
};

TEST_F(MatchEndDialogTest, TheDialogShowsTheOutcomeTheOpponentsDifficultyAndWhereItOpened) {
  struct Case {
    MatchEndSummary::Outcome outcome;
    bool onGameScreen;
    const char* wonLost;
    const char* location;
  };
  using Outcome = MatchEndSummary::Outcome;
  // The draw case expects the "lost" state: the dialog is told of three outcomes but is checked
  // for two looks.
  for (const Case& c : {Case{Outcome::Won, true, "won", "game"}, Case{Outcome::Lost, false, "lost", "lobby"},
                        Case{Outcome::Draw, true, "lost", "game"}}) {
    Engine::Task<Action> answer = Open(c.outcome, c.onGameScreen);
    MatchEndDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->wonLostStateSwitch->State(), c.wonLost);
    EXPECT_EQ(dialog->locationStateSwitch->State(), c.location);
    // The record says "Hard", while the state of the switch is lower case.
    EXPECT_EQ(dialog->difficultyStateSwitch->State(), "hard");
    EXPECT_EQ(dialog->playerScoreLabel->Text(), "1234");
    EXPECT_EQ(dialog->opponentScoreLabel->Text(), "900");
    EXPECT_FALSE(dialog->rewardContainer->ActiveSelf()) << "the dialog does not fill the reward line";
    // Each case closes its own dialog, or the next case's lookup could find this one.
    dialog->OnBackToLobby();
    host_.Harness().Frame(2);
    ASSERT_TRUE(answer.IsCompleted());
  }
}

TEST_F(MatchEndDialogTest, EveryWayOutWithoutAChoiceAnswersBackToLobby) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the host and the dialog are
    // passed in.
    void (*leave)(MatchScreenHost&, MatchEndDialog&);
  };
  for (const Case& c :
       {Case{"the lobby button", [](MatchScreenHost&, MatchEndDialog&d) { d.OnBackToLobby(); }},
        Case{"the back key", [](MatchScreenHost&host, MatchEndDialog&) { host.Ui.UI.OnEscapePressed(); }},
        Case{"a close from outside", [](MatchScreenHost&, MatchEndDialog&d) { d.Close(); }}}) {
    Engine::Task<Action> answer = Open(MatchEndSummary::Outcome::Won, true);
    ASSERT_NE(Dialog(), nullptr) << c.name;
    c.leave(host_, *Dialog());
    host_.Harness().Frame(2);
    // The result is read only after this check, as a pending task has none yet.
    ASSERT_TRUE(answer.IsCompleted()) << c.name;
    EXPECT_EQ(answer.Result(), Action::BackToLobby) << c.name;
    EXPECT_EQ(Dialog(), nullptr) << c.name;
  }
}

TEST_F(MatchEndDialogTest, ARematchOrNextMatchAnswersOnlyWhenTheMatchOpened) {
  struct Case {
    const char* name;
    bool rematch;
    bool opens;
    const char* asked;
    Action action;
  };
  for (const Case& c : {Case{"rematch", true, true, "rematch host-match match_end", Action::Rematch},
                        Case{"failed rematch", true, false, "rematch host-match match_end", Action::BackToLobby},
                        Case{"next", false, true, "any match_end", Action::NewMatch},
                        Case{"failed next", false, false, "any match_end", Action::BackToLobby}}) {
    flows_.opens = c.opens;
    // The fake is shared by the cases, so the requests of the case before are dropped first.
    flows_.asked.clear();
    Engine::Task<Action> answer = Open(MatchEndSummary::Outcome::Lost, true);
    if (c.rematch) {
      ASSERT_TRUE(host_.Harness().Tap("**/Panel/Buttons/Rematch/RematchButton")) << c.name;
    } else {
      ASSERT_TRUE(host_.Harness().Tap("**/Panel/Buttons/Next/NextButton")) << c.name;
    }
    host_.Harness().Frame(2);
    EXPECT_EQ(flows_.asked, std::vector<std::string>{c.asked}) << c.name;
    // A match that opened ends the dialog with the chosen action. A failed one leaves the task
    // pending, and it takes the lobby button further down to complete it, which is why both failed
    // cases expect BackToLobby.
    EXPECT_EQ(answer.IsCompleted(), c.opens) << c.name;
    EXPECT_EQ(Dialog() != nullptr, !c.opens) << "a failed match leaves the dialog open: " << c.name;
    // The player can pick again after a failure.
    if (MatchEndDialog* open = Dialog()) open->OnBackToLobby();
    host_.Harness().Frame(2);
    ASSERT_TRUE(answer.IsCompleted()) << c.name;
    EXPECT_EQ(answer.Result(), c.action) << c.name;
  }
}

TEST_F(MatchEndDialogTest, AMatchThatOpensAfterTheDialogWentLeavesItsAnswerAlone) {
  for (const char* button : {"**/Panel/Buttons/Rematch/RematchButton", "**/Panel/Buttons/Next/NextButton"}) {
    Engine::Promise<bool> late;
    // The promise lives for one pass of the loop, so the fake is pointed at the new one before the
    // dialog opens and asks for a match.
    flows_.held = &late;
    Engine::Task<Action> answer = Open(MatchEndSummary::Outcome::Lost, true);
    ASSERT_TRUE(host_.Harness().Tap(button)) << button;
    host_.Harness().Frame(2);
    ASSERT_FALSE(answer.IsCompleted()) << button;
    // The wait belongs to the dialog, so that its close ends it.
    EXPECT_EQ(static_cast<Engine::Component*>(Dialog())->Flows().LiveFlows(), 1) << button;
    // Closing settles the answer as BackToLobby while the match is still being opened.
    Dialog()->Close();
    host_.Harness().Frame(2);
    ASSERT_EQ(Dialog(), nullptr) << button;
    // Now the match opens with nobody left to tell. Were the wait still alive, it would try to
    // answer a second time, with the action of the button that was tapped.
    late.SetResult(true);
    host_.Harness().Frame(2);
    ASSERT_TRUE(answer.IsCompleted()) << button;
    EXPECT_EQ(answer.Result(), Action::BackToLobby) << button;
  }
}

}  // namespace
}  // namespace Vevidu::Game
