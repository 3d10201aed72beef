/*
 * Drives the classic screen's turn from the deal to its submission and the match's end. OnShown
 * picks the step by the saved turn status; a fresh turn is dealt in StartTurnSequenceFinished, and
 * a full card or the clock running out leads through SubmitTurn to BeginSubmitTurn and then
 * BeginPlayerTurnEndSequence. The coroutines share session_ and check its showing number after
 * their waits, so a flow left over from an earlier showing stops without touching the screen.
 */
#include "match/screen/GameScreenView.h"

#include <memory>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "match/commands/MatchPlayerTurnClearSavedTurnCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchFlowScreens.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {

void GameScreenView::Show(const std::string& matchId) { MatchScreenSession::OpenScreen(matchId); }

void GameScreenView::RegisterAsOpener(MatchFlowScreens& screens) {
  screens.SetMatchScreenOpener(&GameScreenView::Show);
}

void GameScreenView::InitBoards() {
  scoreBoard->Init([this](game::ScoreType scoreType) { OnScoreSelected(scoreType); });
}

void GameScreenView::SetupGameBoard() {
  // A missing player is set up with id 0. The board comes before LayOut, which goes on to set up
  // the cards and the bar.
  const Player* player = MatchHandler()->Player();
  scoreBoard->Setup(matchId_, player != nullptr ? player->Record().id() : 0);
  LayOut();
}

void GameScreenView::OnShown(bool back) {
  ScreenView::OnShown(back);
  PellmoraMatchHandler* handler = HandlerToResume();
  if (handler == nullptr) return;
  // Each status enters the flow at the point where it was left: a finished round goes to the end
  // sequence without being submitted again, a started turn resumes, and an undealt one is dealt.
  switch (session_->Status()) {
    case game::RoundOver: Common::TaskExtensions::WrapErrors(BeginPlayerTurnEndSequence("From Match Opened")); break;
    case game::TurnStarted:
      handler->ResumeTurn();
      TryStartTutorial();
      // A card played to its end but never submitted goes in now.
      if (session_->CardFull()) SubmitTurn(false);
      break;
    case game::StartTurn: BeginStartTurnSequence(); break;
    default: break;
  }
}

void GameScreenView::OnUpdate() {
  // Updates may run before there is a session or a control bar to ask.
  if (!session_ || matchControlBars.empty()) return;
  if (session_->CheckTurnOver(ActiveControlBar())) SubmitTurn(true);
}

bool GameScreenView::OnEscapePressed() {
  // The press is reported as handled even when going back is not allowed.
  if (session_ && session_->BackAllowed()) BackToLobby();
  return true;
}

Engine::Task<void> GameScreenView::IntroSequenceFinished() {
  const bool introduced = co_await FinishIntro();
  if (introduced) BeginStartTurnSequence();
}

void GameScreenView::BeginStartTurnSequence() {
  MatchControlBar& bar = ActiveControlBar();
  bar.SetStartTurn();
  // The draw button stays hidden until the deal is over; StartTurnSequenceFinished shows it again.
  bar.SetDrawButtonVisibilty(false);
  const Player* player = MatchHandler()->Player();
  const int extraTime = MatchScreenSession::ExtraTurnTime(player != nullptr ? &player->Record() : nullptr);
  Common::TaskExtensions::WrapErrors(StartTurnSequenceFinished(extraTime));
}

Engine::Task<void> GameScreenView::StartTurnSequenceFinished(int extraTime) {
  const int showing = session_->Showing();
  ToggleInput(false);
  cardController->Setup(matchId_);
  // The hand must be filled before the turn state is read below, or the animation would flip the
  // cards of the old state.
  co_await game::Enqueue(MatchPlayerTurnFillHandCommand::Create(matchId_));
  if (!session_->Current(showing)) co_return;
  // A copy, so the cards being flipped stay the same across the waits that follow.
  const game::PlayerTurnState state = *MatchHandler()->PlayerTurnState();
  co_await cardController->PlayShuffleAnimation();
  if (!session_->Current(showing)) co_return;
  co_await cardController->MoveCards(true);
  if (!session_->Current(showing)) co_return;
  co_await cardController->FlipCards({state.cards_hand().begin(), state.cards_hand().end()}, true, true);
  if (!session_->Current(showing)) co_return;
  // The pile may be empty after the deal. Its first card is flipped without waiting, so input
  // returns while it may still be turning.
  if (!state.cards_remaining().empty())
    Common::TaskExtensions::WrapErrors(cardController->FlipCard(state.cards_remaining(0), true, true));
  ToggleInput(true);
  cardController->SetTapToHoldVisibility(true, true);
  MatchControlBar& bar = ActiveControlBar();
  bar.SetDrawButtonVisibilty(true);
  scoreBoard->UpdateScores(false);
  PellmoraMatchHandler& handler = *MatchHandler();
  // The bar gets the whole time, the handler only the extra part: with a start time of 60 and 15
  // extra, the bar is given 75 and StartTurn 15. Change both together, or display and turn drift
  // apart.
  bar.SetTurnStarted(handler.IsTimerDisabled(), handler.GetStartTurnTime() + extraTime);
  co_await handler.StartTurn(extraTime);
  if (!session_->Current(showing)) co_return;
  TryStartTutorial();
}

void GameScreenView::SubmitTurn(bool timesUp) {
  if (EndTurn()) Common::TaskExtensions::WrapErrors(BeginSubmitTurn(timesUp));
}

// The overload taking a score only logs an error here and submits nothing; the one above is the
// path in use.
void GameScreenView::SubmitTurn(game::PlayerTurnScore /*score*/, bool /*timesUp*/) {
  Engine::Logger::Get("Vevidu.Game.GameScreenView").Error("A classic turn is submitted as a whole card");
}

Engine::Task<void> GameScreenView::BeginSubmitTurn(bool timesUp) {
  const int showing = session_->Showing();
  std::string log = std::string("\nTimes Up: ") + (timesUp ? "True" : "False");
  if (timesUp) {
    co_await timesUpSequence->ShowAsync();
    if (!session_->Current(showing)) co_return;
  }
  // An empty result means success, and any other text is the error shown in the dialog. The turn
  // prompt and the end sequence follow only a successful submission.
  const std::string result = co_await session_->SubmitBehindLoadingScreen(std::nullopt);
  if (!session_->Current(showing)) co_return;
  if (!result.empty()) {
    ShowSubmitFailed("match_submit_failed", result, [this](bool retry) { OnMatchSubmitFailedDialog(retry); });
    co_return;
  }
  co_await ShowTurnPrompt(planner_, MatchRoundOverContext);
  if (!session_->Current(showing)) co_return;
  log += "\nSubmitted Turn";
  co_await BeginPlayerTurnEndSequence(std::move(log));
}

void GameScreenView::OnMatchSubmitFailedDialog(bool retry) {
  if (retry) {
    // Passing false keeps the times-up sequence from playing a second time, even if the clock had
    // ended the turn.
    Common::TaskExtensions::WrapErrors(BeginSubmitTurn(false));
  } else {
    BackToLobby();
  }
}

// Works through what can still stand between this turn and the match's end: a complete match, an
// opponent who has not submitted, then a saved turn to send. It may be entered again from the top,
// as each step is skipped once its condition no longer holds.
Engine::Task<void> GameScreenView::BeginPlayerTurnEndSequence(std::string debugLog) {
  const int showing = session_->Showing();
  debugLog += session_->TurnEndSnapshot("\n--- Before ---");
  if (MatchHandler()->IsMatchComplete()) {
    co_await BeginMatchEndSequence();
    co_return;
  }
  if (!session_->OpponentSubmitted()) {
    co_await playerWaitingSequence->ShowAsync(matchId_);
    if (!session_->Current(showing)) co_return;
  }
  if (MatchHandler()->PlayerTurnState()->has_saved_turn()) {
    // Copied before the wait, since the state it comes from may change meanwhile. The saved turn
    // is cleared only after a successful submission, so a retry still finds it.
    const game::MatchGameStateTurn saved = MatchHandler()->PlayerTurnState()->saved_turn();
    const std::string result = co_await MatchHandler()->SubmitPlayerTurn(saved);
    if (!session_->Current(showing)) co_return;
    if (!result.empty()) {
      ShowSubmitFailed("starting_round_failed", result, [this](bool retry) { OnSaveTurnSubmitFailedDialog(retry); });
      co_return;
    }
    co_await game::Enqueue(MatchPlayerTurnClearSavedTurnCommand::Create(matchId_));
    if (!session_->Current(showing)) co_return;
  }
  // Waiting for the opponent or sending the saved turn may have completed the match since the
  // first check.
  if (MatchHandler()->IsMatchComplete()) {
    co_await BeginMatchEndSequence();
    co_return;
  }
  debugLog += session_->TurnEndSnapshot("\n--- After ---");
  // Nothing is left to wait for or send, yet the match is not complete, so the player is told and
  // taken back. The before and after snapshots are added in developer builds only.
  std::string body = "Something went wrong! Match state invalid";
  if (IsDeveloperBuild()) body += debugLog;
  co_await AlertDialog::Display("Oops", body, "Lobby", true);
  if (!session_->Current(showing)) co_return;
  Back();
}

void GameScreenView::OnSaveTurnSubmitFailedDialog(bool retry) {
  if (retry) {
    // Runs the whole end sequence again, so a match completed in the meantime goes to its end
    // without another submission.
    Common::TaskExtensions::WrapErrors(BeginPlayerTurnEndSequence("From Submit Failed"));
  } else {
    BackToLobby();
  }
}

}  // namespace Vevidu::Game
