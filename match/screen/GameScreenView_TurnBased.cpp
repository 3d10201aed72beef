#include "match/screen/GameScreenView_TurnBased.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScreenSteps.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchPowerUps.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/Match.h"

namespace Vevidu::Game {

PellmoraMatchHandler* GameScreenView_TurnBased::MatchHandler() const {
  return session_ ? session_->Handler() : nullptr;
}

MatchControlBar& GameScreenView_TurnBased::ActiveControlBar() {
  return MatchScreenSession::ActiveBar(matchControlBars);
}

std::vector<SequenceBehaviour*> GameScreenView_TurnBased::Sequences() const {
  return {matchIntroSequence.Get(), timesUpSequence.Get(), playerWaitingSequence.Get(), matchEndSequence.Get(),
          turnExtendPowerUpSequence.Get()};
}

void GameScreenView_TurnBased::Init(BaseScene& scene, std::string id) {
  ScreenView::Init(scene, std::move(id));
  GameScreenSteps::Init(*this, true);
  MatchPowerUps::Attach(*this, turnExtendPowerUpSequence.Get(), matchControlBars);
  playerScoreBoard->Init([this](game::ScoreType scoreType) { OnScoreSelected(scoreType); });
  opponentScoreBoard->Init(nullptr);
}

Engine::Task<void> GameScreenView_TurnBased::Setup(std::any args) {
  GameScreenSteps::Open(*this, args);
  SetupGameBoard();
  return ScreenView::Setup(std::move(args));
}

void GameScreenView_TurnBased::CleanUp() {
  ScreenView::CleanUp();
  GameScreenSteps::CleanUp(*this);
}

void GameScreenView_TurnBased::ResetUI() { GameScreenSteps::ResetUI(*this); }

void GameScreenView_TurnBased::SetupGameBoard() {
  const PellmoraMatchHandler& handler = *MatchHandler();
  const Player* player = handler.Player();
  playerScoreBoard->Setup(matchId_, player != nullptr ? player->Record().id() : 0);
  opponentScoreBoard->Setup(matchId_, handler.GameMatch().OpponentId());
  // The turn-progress chest is not in this version: there is no view to show.
  GameScreenSteps::LayOut(*this);
}

void GameScreenView_TurnBased::SetupForView() { ActiveControlBar().SetRoundOver(); }

void GameScreenView_TurnBased::SetupForPlay() { session_->SetupForPlay(ActiveControlBar()); }

void GameScreenView_TurnBased::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  GameScreenSteps::OnShowing(*this);
}

void GameScreenView_TurnBased::OnShown(bool back) {
  ScreenView::OnShown(back);
  PellmoraMatchHandler* handler = MatchHandler();
  if (handler == nullptr) return;
  if (handler->IsMatchComplete()) {
    Common::TaskExtensions::WrapErrors(BeginMatchEndSequence());
    return;
  }
  switch (session_->Status()) {
    case game::RoundOver: Common::TaskExtensions::WrapErrors(BeginPlayerTurnEndSequence(false)); break;
    case game::TurnStarted:
      handler->ResumeTurn();
      TryStartTutorial();
      break;
    case game::StartTurn: Common::TaskExtensions::WrapErrors(StartTurn()); break;
    default: break;
  }
}

void GameScreenView_TurnBased::OnUpdate() {
  if (!session_ || matchControlBars.empty()) return;
  // The end of this model's clock comes with its full turn flow; until then the clock only shows.
  session_->CheckTurnOver(ActiveControlBar());
}

void GameScreenView_TurnBased::OnApplicationPause(bool paused) { GameScreenSteps::ApplicationPause(*this, paused); }

void GameScreenView_TurnBased::OnBackClicked() {
  if (session_->BackAllowed()) BackToLobby();
}

void GameScreenView_TurnBased::BackToLobby() { GameScreenSteps::BackToLobby(*this); }

Engine::Task<void> GameScreenView_TurnBased::ConfirmDuelJourneyBack() {
  const bool leave = co_await session_->ConfirmDuelJourneyBack(duelJourneyConcedeDialog);
  if (leave) Back();
}

void GameScreenView_TurnBased::OpenSettings() { GameScreenSteps::OpenSettings(*this); }

Engine::Task<void> GameScreenView_TurnBased::OpenDialog(Engine::Task<void> dialogTask) {
  co_await session_->WithClockPaused(std::move(dialogTask));
}

void GameScreenView_TurnBased::OnDebugPauseTimerClicked() { session_->ToggleDebugPauseTimer(); }

void GameScreenView_TurnBased::OnDrawClicked() { drawFlow_->OnDrawClicked(); }

void GameScreenView_TurnBased::OnScoreSelected(game::ScoreType scoreType) { scoringFlow_->OnScoreSelected(scoreType); }

void GameScreenView_TurnBased::ToggleInput(bool on) { ScreenView::ToggleInput(on); }

void GameScreenView_TurnBased::BeginIntroSequence() { GameScreenSteps::BeginIntroSequence(*this); }

Engine::Task<void> GameScreenView_TurnBased::IntroSequenceFinished() {
  const bool introduced = co_await GameScreenSteps::FinishIntro(*this);
  if (introduced) co_await StartTurn();
}

Engine::Task<void> GameScreenView_TurnBased::StartTurn() {
  const int showing = session_->Showing();
  ToggleInput(false);
  MatchControlBar& bar = ActiveControlBar();
  bar.SetStartTurn();
  bar.SetDrawButtonVisibilty(false);
  co_await game::Enqueue(MatchPlayerTurnFillHandCommand::Create(matchId_));
  if (!session_->Current(showing)) co_return;
  co_await cardController->PlayShuffleAnimation();
  co_await cardController->MoveCardsForDraw();
  if (!session_->Current(showing)) co_return;
  ToggleInput(true);
  cardController->SetTapToHoldVisibility(true, true);
  bar.SetDrawButtonVisibilty(true);
  bar.UpdateDrawButton();
  playerScoreBoard->UpdateScores(false);
  bar.SetTurnStarted(MatchHandler()->IsTimerDisabled(), 0);
  co_await MatchHandler()->StartTurn(0);
  if (!session_->Current(showing)) co_return;
  TryStartTutorial();
}

void GameScreenView_TurnBased::SubmitTurn(bool /*timesUp*/) {
  Engine::Logger::Get("Vevidu.Game.GameScreenView_TurnBased").Error("A turn-based turn is submitted with its slot");
}

void GameScreenView_TurnBased::SubmitTurn(game::PlayerTurnScore score, bool timesUp) {
  if (GameScreenSteps::EndTurn(*this)) Common::TaskExtensions::WrapErrors(BeginSubmitTurn(std::move(score), timesUp));
}

Engine::Task<void> GameScreenView_TurnBased::BeginSubmitTurn(game::PlayerTurnScore score, bool /*timesUp*/) {
  const int showing = session_->Showing();
  submittingScore_ = score;
  const std::string result = co_await session_->SubmitBehindLoadingScreen(std::move(score));
  if (!session_->Current(showing)) co_return;
  if (!result.empty()) {
    GameScreenSteps::ShowSubmitFailed(*this, "match_submit_failed", result,
                                      &GameScreenView_TurnBased::OnMatchSubmitFailedDialog);
    co_return;
  }
  // No interstitial prompt is due and no turn-progress chest exists in this version.
  co_await BeginPlayerTurnEndSequence(true);
}

void GameScreenView_TurnBased::OnMatchSubmitFailedDialog(bool retry) {
  if (retry) {
    Common::TaskExtensions::WrapErrors(BeginSubmitTurn(submittingScore_, false));
  } else {
    BackToLobby();
  }
}

Engine::Task<void> GameScreenView_TurnBased::BeginPlayerTurnEndSequence(bool fromSubmit) {
  const int showing = session_->Showing();
  if (MatchHandler()->IsMatchComplete()) {
    co_await BeginMatchEndSequence();
    co_return;
  }
  const Player* player = MatchHandler()->Player();
  const bool playersMove = player != nullptr && MatchHandler()->GameMatch().ActivePlayer == player->Record().id();
  if (fromSubmit || !playersMove) {
    co_await playerWaitingSequence->ShowAsync(matchId_);
    if (!session_->Current(showing)) co_return;
  }
  // The recap of the opponent's turn comes with this model's full turn flow.
  if (MatchHandler()->IsMatchComplete()) {
    co_await BeginMatchEndSequence();
  } else {
    co_await StartTurn();
  }
}

Engine::Task<void> GameScreenView_TurnBased::BeginMatchEndSequence() { co_await GameScreenSteps::MatchEnd(*this); }

}  // namespace Vevidu::Game
