/*
 * Runs the life of a match screen as static templates that work on the screen's own fields and
 * call its methods back; nothing is stored here. Init creates the session and the flows, so it has
 * to come before Open, which cleans up the last showing and opens the session on a new match id.
 * OnShowing then plays the intro or skips it. FinishIntro and the intro and failure callbacks note
 * the session's showing number first and ask Current about it later, because a wait can outlast
 * the showing it began in.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScreenDebugPanel.h"
#include "match/screen/GameSettingsOverlay.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/screen/IRankingChallengeScreens.h"
#include "match/screen/KeepStreakDialogOpener.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/MatchScreenSession.h"
#include "services/social/matches/Match.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

// The steps that the two match screens take alike, written once over the
// fields both declare (the screens are twins, not one derived from the other).
struct GameScreenSteps {
  // An unset IsReleaseBuild counts as a release build, so the debug panel stays hidden unless the
  // hook is there and answers false.
  static bool IsDeveloperBuild() {
    return GameScreenDebugPanel::IsReleaseBuild != nullptr && !GameScreenDebugPanel::IsReleaseBuild();
  }

  template <class Screen>
  static void Init(Screen& screen, bool turnBased) {
    screen.session_.Emplace();
    screen.drawFlow_.Emplace(screen);
    screen.scoringFlow_.Emplace(screen, turnBased);
    // A planner already set on the screen wins over the installed one. The scoring flow gets the
    // same pointer, so this must be settled after the flow exists and before the call below.
    if (screen.planner_ == nullptr) screen.planner_ = IInterstitialPlanner::Installed();
    screen.scoringFlow_->SetInterstitialPlanner(screen.planner_);
    screen.cardController->Init();
    for (const Engine::Ref<MatchControlBar>& bar : screen.matchControlBars) bar->Init();
    MatchScreenSession::InitSequences(screen.Sequences());
    if (screen.debugPanel) {
      if (IsDeveloperBuild()) {
        screen.debugPanel->Show();
      } else {
        screen.debugPanel->Hide();
      }
    }
  }

  // Opens the showing of the match in `args`; the board is laid out by the screen.
  template <class Screen>
  static void Open(Screen& screen, const std::any& args) {
    // Stops the sequences, the routines and the session of the previous match while matchId_ still
    // names it; only then is the id replaced.
    screen.CleanUp();
    screen.ResetUI();
    // The pointer form of any_cast gives null for empty or differently typed args instead of
    // throwing; the match id is then an empty string.
    const auto* screenArgs = std::any_cast<typename Screen::Args>(&args);
    screen.matchId_ = screenArgs != nullptr ? screenArgs->matchId : std::string();
    screen.session_->Open(screen.matchId_);
    if (screen.matchEndSequence) {
      screen.matchEndSequence->flows = ServiceLocator::Pellmora();
      screen.matchEndSequence->keepStreakDialog = &KeepStreakDialogOpener::Instance();
    }
    const PellmoraMatchHandler& handler = *screen.MatchHandler();
    if (screen.modeStateSwitch) screen.modeStateSwitch->SetState(handler.GameMatch().Mode());
    if (screen.debugPanel && IsDeveloperBuild()) screen.debugPanel->Setup(screen.matchId_);
  }

  // A resolved match is set up for viewing, any other for play. The cards and the control bar are
  // set up first in both cases, since the two setups then change the state of that bar.
  template <class Screen>
  static void LayOut(Screen& screen) {
    screen.cardController->Setup(screen.matchId_);
    screen.session_->SetupControlBar(screen.ActiveControlBar());
    if (screen.MatchHandler()->IsResolved()) {
      screen.SetupForView();
    } else {
      screen.SetupForPlay();
    }
  }

  template <class Screen>
  static void CleanUp(Screen& screen) {
    // The session exists only after Init, so a clean-up that comes earlier has nothing to close.
    if (!screen.session_) return;
    MatchScreenSession::CleanUpSequences(screen.Sequences());
    screen.StopAllRoutines();
    screen.session_->Close();
  }

  template <class Screen>
  static void ResetUI(Screen& screen) {
    MatchScreenSession::ResetSequences(screen.Sequences());
    if (screen.tutorialContainer) screen.tutorialContainer->SetActive(false);
  }

  template <class Screen>
  static void OnShowing(Screen& screen) {
    // Without a match there is no intro to choose. When the session needs none, only the
    // tap-to-hold hint is set and the turn flow is left to OnShown.
    if (screen.MatchHandler() == nullptr) return;
    if (!screen.session_->NeedsIntro()) {
      screen.cardController->SetTapToHoldVisibility(true, false);
      return;
    }
    Common::TaskExtensions::WrapErrors(screen.cardController->SetupForIntroSequence());
    screen.ActiveControlBar().SetDrawButtonVisibilty(false);
    screen.BeginIntroSequence();
  }

  template <class Screen>
  static void BeginIntroSequence(Screen& screen) {
    // Input stays off from here until the finished callback turns it on again.
    screen.ToggleInput(false);
    screen.ActiveControlBar().SetInitialState(false);
    const int showing = screen.session_->Showing();
    auto finished = [&screen, showing] {
      // An intro that ends after its showing must not unlock input or start a turn in the next
      // one.
      if (!screen.session_->Current(showing)) return;
      screen.ToggleInput(true);
      Common::TaskExtensions::WrapErrors(screen.IntroSequenceFinished());
    };
    Engine::Node* overlays = screen.matchIntroSequence->GetNode().Parent();
    // The challenge's start sequence needs a parent node to be placed in, so without one the
    // screen's own intro plays even for a challenge match. The return matters: finished has been
    // moved from and can't be handed on twice.
    if (IRankingChallengeScreens* challenge = IRankingChallengeScreens::For(screen.matchId_); challenge && overlays) {
      challenge->ShowStartSequence(*overlays, screen.matchId_, std::move(finished));
      return;
    }
    screen.matchIntroSequence->Show(screen.matchId_, std::move(finished));
  }

  // The intro's end before the first turn: the basic rules for a player who
  // never closed them, the status, then the deal's animation; false when the
  // showing ended.
  template <class Screen>
  static Engine::Task<bool> FinishIntro(Screen& screen) {
    // Each wait below is followed by a Current check, and false tells the caller not to begin the
    // turn.
    const int showing = screen.session_->Showing();
    if (FtueRulesDialog::ShouldShowBasicRules()) {
      co_await FtueRulesDialog::DisplayBasicRules();
      if (!screen.session_->Current(showing)) co_return false;
    }
    co_await screen.MatchHandler()->SetTurnStatus(game::StartTurn);
    if (!screen.session_->Current(showing)) co_return false;
    // The intro's callback had turned input on, which lets the player answer the rules dialog; it
    // goes off again just for the deal's animation.
    screen.ToggleInput(false);
    co_await screen.cardController->PlayIntroSequence();
    if (!screen.session_->Current(showing)) co_return false;
    screen.ToggleInput(true);
    co_return true;
  }

  // The turn's end on the screen before its submission; false without a match.
  // The planner's prompt after a submitted turn, shown and recorded; nothing without a planner.
  static Engine::Task<void> ShowTurnPrompt(IInterstitialPlanner* planner, std::string context) {
    // The context is taken by value so that the coroutine's frame owns it; a reference could
    // dangle once the caller's string is gone. A planner with no prompt for the context shows
    // nothing either.
    if (planner == nullptr) co_return;
    std::shared_ptr<InterstitialResult> prompt = planner->GetMatchPrompt(context);
    if (prompt != nullptr) (void)co_await planner->Display(std::move(prompt), true);
  }

  // Marks the bar as round over, ends the handler's turn and hides the tap-to-hold hint, all
  // without waiting. The result lets the caller submit only when there was a turn to end.
  template <class Screen>
  static bool EndTurn(Screen& screen) {
    PellmoraMatchHandler* handler = screen.MatchHandler();
    if (handler == nullptr) return false;
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(MatchScreenSession::TurnOverSound);
    screen.ActiveControlBar().SetRoundOver();
    handler->EndTurn();
    screen.cardController->SetTapToHoldVisibility(false, true);
    return true;
  }

  // The failure dialog of `keyPrefix`, answered to `onAnswer` while the showing lasts.
  template <class Screen>
  static void ShowSubmitFailed(Screen& screen, const std::string& keyPrefix, const std::string& error,
                               void (Screen::*onAnswer)(bool)) {
    // The answer may come long after the dialog opened, so it is passed on only if the same
    // showing is still current. The pin is never read; the callback just holds it for as long as
    // it exists itself.
    const int showing = screen.session_->Showing();
    MatchScreenSession::ShowSubmitFailed(keyPrefix, error,
                                         [&screen, showing, onAnswer, pin = screen.PinForFlow()](bool retry) {
                                           if (screen.session_->Current(showing)) (screen.*onAnswer)(retry);
                                         });
  }

  // Asks two questions in order: a session that forbids going back ends it here, and one that
  // needs the duel journey confirmation hands the decision to that dialog. Only when neither
  // applies does the screen go back at once.
  template <class Screen>
  static void BackToLobby(Screen& screen) {
    if (!screen.session_->BackAllowed()) return;
    if (screen.session_->NeedsDuelJourneyConfirmation()) {
      Common::TaskExtensions::WrapErrors(screen.ConfirmDuelJourneyBack());
      return;
    }
    screen.Back();
  }

  template <class Screen>
  static Engine::Task<void> MatchEnd(Screen& screen) {
    screen.SetupForView();
    // Leaving goes through BackToLobby, not Back, so the checks there hold after a match end too.
    // The callback keeps a reference to the screen, which must outlive the sequence.
    co_await screen.session_->RunMatchEnd(screen.ActiveControlBar(), screen.matchEndSequence.Get(),
                                          [&screen] { screen.BackToLobby(); });
  }

  template <class Screen>
  static void ApplicationPause(Screen& screen, bool paused) {
    // A pause can arrive before Init has created the session.
    if (!screen.session_) return;
    if (paused) {
      screen.session_->PauseTurn();
    } else {
      screen.session_->ResumeTurn();
    }
  }

  template <class Screen>
  static void OpenSettings(Screen& screen) {
    if (screen.settingsOverlay) Common::TaskExtensions::WrapErrors(screen.OpenDialog(screen.settingsOverlay->Show()));
  }

  // The first steps of the screens' `OnShown`, `SetupForView` and `SetupForPlay`.
  // The handler whose turn flow resumes in a new showing; none without a
  // match, or when the match is complete (its end is shown instead).
  template <class Screen>
  static PellmoraMatchHandler* HandlerToResume(Screen& screen) {
    // Null tells the caller to stop, for either of two reasons: there is no match, or the
    // match-end sequence has just been started and must not run beside a resumed turn.
    PellmoraMatchHandler* handler = screen.MatchHandler();
    if (handler == nullptr) return nullptr;
    if (handler->IsMatchComplete()) {
      Common::TaskExtensions::WrapErrors(screen.BeginMatchEndSequence());
      return nullptr;
    }
    return handler;
  }

  // Puts the bar in the same round-over state that EndTurn leaves, so a viewed match offers no
  // turn to play.
  template <class Screen>
  static void SetupForView(Screen& screen) {
    screen.ActiveControlBar().SetRoundOver();
  }

  template <class Screen>
  static void SetupForPlay(Screen& screen) {
    screen.session_->SetupForPlay(screen.ActiveControlBar());
  }
};

}  // namespace Vevidu::Game
