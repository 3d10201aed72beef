/*
 * Ties a match screen's session, draw and scoring flows, control bars and sequences together. Init
 * creates the session and the flows, Setup opens a match in them, and OnShowing starts the intro
 * if the match still needs one. Steps that wait for an animation or a dialog note the session's
 * showing beforehand and give up if it has changed. Requests to leave go through BackToLobby,
 * which may ask the player first, and CleanUp ends the showing.
 */
#include "match/screen/MatchScreenView.h"

#include <memory>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameScreenDebugPanel.h"
#include "match/screen/GameSettingsOverlay.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/screen/IRankingChallengeScreens.h"
#include "match/screen/KeepStreakDialogOpener.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/MatchPowerUps.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "player/rules/BuildConstants.h"
#include "services/social/matches/Match.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

bool MatchScreenView::IsDeveloperBuild() { return !BuildConstants::ActsAsReleaseBuild(); }

// Null before Init and again once the session is closed, so code that can run at those times has
// to test it.
PellmoraMatchHandler* MatchScreenView::MatchHandler() const { return session_ ? session_->Handler() : nullptr; }

MatchControlBar& MatchScreenView::ActiveControlBar() { return MatchScreenSession::ActiveBar(matchControlBars); }

// Built anew on each call because the ranking challenge's start sequence is set only when its
// intro begins. References that are not set appear as null.
std::vector<SequenceBehaviour*> MatchScreenView::Sequences() const {
  return {matchIntroSequence.Get(), timesUpSequence.Get(),           playerWaitingSequence.Get(),
          matchEndSequence.Get(),   turnExtendPowerUpSequence.Get(), rankingChallengeStartSequence.Get()};
}

void MatchScreenView::Init(BaseScene& scene, std::string id) {
  ScreenView::Init(scene, std::move(id));
  session_.Emplace();
  drawFlow_.Emplace(*this);
  scoringFlow_.Emplace(*this, turnBased_);
  // A planner that was set before Init is kept; the installed one is only the fallback.
  if (planner_ == nullptr) planner_ = IInterstitialPlanner::Installed();
  scoringFlow_->SetInterstitialPlanner(planner_);
  cardController->Init();
  for (const Engine::Ref<MatchControlBar>& bar : matchControlBars) bar->Init();
  MatchScreenSession::InitSequences(Sequences());
  if (debugPanel) {
    if (IsDeveloperBuild()) {
      debugPanel->Show();
    } else {
      debugPanel->Hide();
    }
  }
  MatchPowerUps::Attach(*this, turnExtendPowerUpSequence.Get(), matchControlBars);
  InitBoards();
  if (matchTutorial) matchTutorial->Attach(*this, [this] { BackToLobby(); });
}

Engine::Task<void> MatchScreenView::Setup(std::any args) {
  // Open has to read the args before the last line moves them out. This method is not a coroutine,
  // so the match is open and the board set up before the caller gets the task to wait for.
  Open(args);
  SetupGameBoard();
  return ScreenView::Setup(std::move(args));
}

void MatchScreenView::Open(const std::any& args) {
  // The previous match is ended and its leftovers are cleared first, while the session still has
  // the old handler.
  CleanUp();
  ResetUI();
  // The pointer form of any_cast gives null for args of another type instead of throwing, and the
  // match id is then left empty.
  const auto* screenArgs = std::any_cast<Args>(&args);
  matchId_ = screenArgs != nullptr ? screenArgs->matchId : std::string();
  session_->Open(matchId_);
  if (matchEndSequence) {
    matchEndSequence->flows = ServiceLocator::Pellmora();
    matchEndSequence->keepStreakDialog = &KeepStreakDialogOpener::Instance();
  }
  // Dereferenced without a check because the session's Open has just made the handler.
  const PellmoraMatchHandler& handler = *MatchHandler();
  if (modeStateSwitch) modeStateSwitch->SetState(handler.GameMatch().Mode());
  if (debugPanel && IsDeveloperBuild()) debugPanel->Setup(matchId_);
}

void MatchScreenView::LayOut() {
  cardController->Setup(matchId_);
  session_->SetupControlBar(ActiveControlBar());
  // A resolved match only gets the round-over bar; otherwise the bar follows the turn status.
  if (MatchHandler()->IsResolved()) {
    SetupForView();
  } else {
    SetupForPlay();
  }
}

void MatchScreenView::CleanUp() {
  ScreenView::CleanUp();
  adBar_.End();
  if (matchTutorial) matchTutorial->Stop();
  // This can run before Init, when there is neither a session nor a scoring flow to end.
  if (!session_) return;
  MatchScreenSession::CleanUpSequences(Sequences());
  StopAllRoutines();
  scoringFlow_->EndShowing();
  // Closed last, so that the handler still exists while the sequences, routines and scoring flow
  // are stopped. From here until the next Open, MatchHandler answers null.
  session_->Close();
}

void MatchScreenView::ResetUI() {
  MatchScreenSession::ResetSequences(Sequences());
  if (tutorialContainer) tutorialContainer->SetActive(false);
  ClearScoringCopies();
}

void MatchScreenView::ClearScoringCopies() {
  Engine::Node* ball = flyingBall.Get();
  // The copies are collected first and destroyed afterwards, so that removing nodes cannot disturb
  // the walk over the children.
  std::vector<Engine::Node*> copies;
  for (Engine::Node* child : GetNode().Children()) {
    // A copy is a direct child that bears the ball's name but is not the ball itself. If three
    // children share the name, two are destroyed and the original is only hidden.
    const bool ballCopy = ball != nullptr && child != ball && child->Name() == ball->Name();
    if (ballCopy) copies.push_back(child);
  }
  for (Engine::Node* copy : copies) Engine::Object::Destroy(copy);
  if (ball != nullptr) ball->SetActive(false);
}

void MatchScreenView::SetupForView() { ActiveControlBar().SetRoundOver(); }

void MatchScreenView::SetupForPlay() { session_->SetupForPlay(ActiveControlBar()); }

void MatchScreenView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  if (!adBar_.Active()) adBar_.Begin();
  if (MatchHandler() == nullptr) return;
  // A match past its intro, or already complete, goes straight to the board and gets its
  // tap-to-hold hint here.
  if (!session_->NeedsIntro()) {
    cardController->SetTapToHoldVisibility(true, false);
    return;
  }
  Common::TaskExtensions::WrapErrors(cardController->SetupForIntroSequence());
  ActiveControlBar().SetDrawButtonVisibilty(false);
  BeginIntroSequence();
}

PellmoraMatchHandler* MatchScreenView::HandlerToResume() {
  PellmoraMatchHandler* handler = MatchHandler();
  if (handler == nullptr) return nullptr;
  // For a complete match this starts the end sequence and answers null, so a caller only has to
  // stop on null and must not start the end a second time.
  if (handler->IsMatchComplete()) {
    Common::TaskExtensions::WrapErrors(BeginMatchEndSequence());
    return nullptr;
  }
  return handler;
}

void MatchScreenView::OnDestroy() {
  adBar_.End();
  // Flows that are still waiting hold a pointer to this screen, so they are ended before the base
  // class takes its part down.
  session_->Flows().End();
  ScreenView::OnDestroy();
}

void MatchScreenView::OnApplicationPause(bool paused) {
  if (!session_) return;
  if (paused) {
    session_->PauseTurn();
  } else {
    session_->ResumeTurn();
  }
}

void MatchScreenView::OnBackClicked() {
  if (session_->BackAllowed()) BackToLobby();
}

void MatchScreenView::BackToLobby() {
  // Tested here as well as in OnBackClicked, because the tutorial and the end of the match call
  // this method directly.
  if (!session_->BackAllowed()) return;
  if (session_->NeedsDuelJourneyConfirmation()) {
    Common::TaskExtensions::WrapErrors(ConfirmDuelJourneyBack());
    return;
  }
  Back();
}

Engine::Task<void> MatchScreenView::ConfirmDuelJourneyBack() {
  // A second tap while the question is open does nothing; without the flag it would ask again on
  // top of the first dialog.
  if (confirmingBack_) co_return;
  confirmingBack_ = true;
  const bool leave = co_await session_->ConfirmDuelJourneyBack(duelJourneyConcedeDialog);
  confirmingBack_ = false;
  // A concede has ended the journey's match: the screen leaves it even while a toast or a dialog holds the
  // scene's input, which the tapped back would wait for.
  if (leave) Common::TaskExtensions::WrapErrors(BackAsync(false, TransitionType::Swipe));
}

void MatchScreenView::OpenSettings() {
  if (settingsOverlay) Common::TaskExtensions::WrapErrors(OpenDialog(settingsOverlay->Show()));
}

Engine::Task<void> MatchScreenView::OpenDialog(Engine::Task<void> dialogTask) {
  co_await session_->WithClockPaused(std::move(dialogTask));
}

void MatchScreenView::OnDebugPauseTimerClicked() { session_->ToggleDebugPauseTimer(); }

void MatchScreenView::OnDrawClicked() { drawFlow_->OnDrawClicked(); }

void MatchScreenView::OnScoreSelected(game::ScoreType scoreType) { scoringFlow_->OnScoreSelected(scoreType); }

void MatchScreenView::ToggleInput(bool on) { ScreenView::ToggleInput(on); }

bool MatchScreenView::TryStartTutorial() { return matchTutorial && matchTutorial->TryStartTutorial(); }

void MatchScreenView::TryProgressTutorial(const std::string& tag) {
  if (matchTutorial) matchTutorial->TryProgressTutorial(tag);
}

bool MatchScreenView::TryStartNoPointsTutorial() { return matchTutorial && matchTutorial->TryStartNoPointsTutorial(); }

void MatchScreenView::BeginIntroSequence() {
  ToggleInput(false);
  ActiveControlBar().SetInitialState(false);
  const int showing = session_->Showing();
  // The sequence may report its end after the match was closed or replaced. The noted showing
  // keeps that late call from switching input on or starting the turn of another match.
  auto finished = [this, showing] {
    if (!session_->Current(showing)) return;
    ToggleInput(true);
    Common::TaskExtensions::WrapErrors(IntroSequenceFinished());
  };
  Engine::Node* overlays = matchIntroSequence->GetNode().Parent();
  // The challenge's start sequence needs the node that holds the normal intro as its parent.
  // Without that node, or for a match that is no challenge, the normal intro is shown. The
  // callback is moved in only one of the two branches, since the first one returns.
  if (IRankingChallengeScreens* challenge = IRankingChallengeScreens::For(matchId_); challenge && overlays) {
    rankingChallengeStartSequence = challenge->ShowStartSequence(*overlays, matchId_, std::move(finished));
    return;
  }
  matchIntroSequence->Show(matchId_, std::move(finished));
}

Engine::Task<bool> MatchScreenView::FinishIntro() {
  // Compared after each wait below, because the screen can be closed during the rules, the status
  // change or the card animation. False tells the caller to stop, and true means that the showing
  // lasted to the end and input is on again.
  const int showing = session_->Showing();
  if (FtueRulesDialog::ShouldShowBasicRules()) {
    co_await FtueRulesDialog::DisplayBasicRules();
    if (!session_->Current(showing)) co_return false;
  }
  co_await MatchHandler()->SetTurnStatus(game::StartTurn);
  if (!session_->Current(showing)) co_return false;
  ToggleInput(false);
  co_await cardController->PlayIntroSequence();
  if (!session_->Current(showing)) co_return false;
  ToggleInput(true);
  co_return true;
}

Engine::Task<void> MatchScreenView::ShowTurnPrompt(IInterstitialPlanner* planner, std::string context) {
  if (planner == nullptr) co_return;
  std::shared_ptr<InterstitialResult> prompt = planner->GetMatchPrompt(context);
  // Without a prompt for this context there is nothing to wait for. The display's result is
  // discarded, so the caller learns only that the prompt is over.
  if (prompt != nullptr) (void)co_await planner->Display(std::move(prompt), true);
}

bool MatchScreenView::EndTurn() {
  PellmoraMatchHandler* handler = MatchHandler();
  // False means that no match is open, and then neither the sound nor the bar has been touched.
  if (handler == nullptr) return false;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(MatchScreenSession::TurnOverSound);
  ActiveControlBar().SetRoundOver();
  handler->EndTurn();
  cardController->SetTapToHoldVisibility(false, true);
  return true;
}

void MatchScreenView::ShowSubmitFailed(const std::string& keyPrefix, const std::string& error,
                                       std::function<void(bool)> onAnswer) {
  // The player may answer after the match was closed or replaced. Such an answer is dropped, so a
  // retry cannot act on a different match.
  const int showing = session_->Showing();
  MatchScreenSession::ShowSubmitFailed(keyPrefix, error,
                                       [this, showing, onAnswer = std::move(onAnswer), pin = PinForFlow()](bool retry) {
                                         if (session_->Current(showing)) onAnswer(retry);
                                       });
}

Engine::Task<void> MatchScreenView::BeginMatchEndSequence() {
  SetupForView();
  // Leaving the end overlay takes the normal way back, which asks for no concession once the
  // match's status is complete.
  co_await session_->RunMatchEnd(ActiveControlBar(), matchEndSequence.Get(), [this] { BackToLobby(); });
}

}  // namespace Vevidu::Game
