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
#include "match/screen/GameScreenSteps.h"
#include "match/screen/GameSettingsOverlay.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchFlowScreens.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/MatchPowerUps.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/GameConstants.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {

void GameScreenView::Show(const std::string& matchId) { MatchScreenSession::OpenScreen(matchId); }

void GameScreenView::RegisterAsOpener(MatchFlowScreens& screens) {
  screens.SetMatchScreenOpener(&GameScreenView::Show);
}

PellmoraMatchHandler* GameScreenView::MatchHandler() const { return session_ ? session_->Handler() : nullptr; }

MatchControlBar& GameScreenView::ActiveControlBar() { return MatchScreenSession::ActiveBar(matchControlBars); }

std::vector<SequenceBehaviour*> GameScreenView::Sequences() const {
  return {matchIntroSequence.Get(), timesUpSequence.Get(), playerWaitingSequence.Get(), matchEndSequence.Get(),
          turnExtendPowerUpSequence.Get()};
}

void GameScreenView::Init(BaseScene& scene, std::string id) {
  ScreenView::Init(scene, std::move(id));
  GameScreenSteps::Init(*this, false);
  MatchPowerUps::Attach(*this, turnExtendPowerUpSequence.Get(), matchControlBars);
  scoreBoard->Init([this](game::ScoreType scoreType) { OnScoreSelected(scoreType); });
  if (matchTutorial) matchTutorial->Attach(*this, [this] { BackToLobby(); });
}

Engine::Task<void> GameScreenView::Setup(std::any args) {
  GameScreenSteps::Open(*this, args);
  SetupGameBoard();
  return ScreenView::Setup(std::move(args));
}

void GameScreenView::CleanUp() {
  ScreenView::CleanUp();
  if (matchTutorial) matchTutorial->Stop();
  GameScreenSteps::CleanUp(*this);
}

void GameScreenView::ResetUI() { GameScreenSteps::ResetUI(*this); }

void GameScreenView::SetupGameBoard() {
  const Player* player = MatchHandler()->Player();
  scoreBoard->Setup(matchId_, player != nullptr ? player->Record().id() : 0);
  GameScreenSteps::LayOut(*this);
}

void GameScreenView::SetupForView() { GameScreenSteps::SetupForView(*this); }

void GameScreenView::SetupForPlay() { GameScreenSteps::SetupForPlay(*this); }

void GameScreenView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  GameScreenSteps::OnShowing(*this);
}

void GameScreenView::OnShown(bool back) {
  ScreenView::OnShown(back);
  PellmoraMatchHandler* handler = GameScreenSteps::HandlerToResume(*this);
  if (handler == nullptr) return;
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
  if (!session_ || matchControlBars.empty()) return;
  if (session_->CheckTurnOver(ActiveControlBar())) SubmitTurn(true);
}

void GameScreenView::OnApplicationPause(bool paused) { GameScreenSteps::ApplicationPause(*this, paused); }

void GameScreenView::OnBackClicked() {
  if (session_->BackAllowed()) BackToLobby();
}

void GameScreenView::BackToLobby() { GameScreenSteps::BackToLobby(*this); }

Engine::Task<void> GameScreenView::ConfirmDuelJourneyBack() {
  const bool leave = co_await session_->ConfirmDuelJourneyBack(duelJourneyConcedeDialog);
  if (leave) Back();
}

bool GameScreenView::OnEscapePressed() {
  if (session_ && session_->BackAllowed()) BackToLobby();
  return true;
}

void GameScreenView::OpenSettings() { GameScreenSteps::OpenSettings(*this); }

Engine::Task<void> GameScreenView::OpenDialog(Engine::Task<void> dialogTask) {
  co_await session_->WithClockPaused(std::move(dialogTask));
}

void GameScreenView::OnDebugPauseTimerClicked() { session_->ToggleDebugPauseTimer(); }

void GameScreenView::OnDrawClicked() { drawFlow_->OnDrawClicked(); }

void GameScreenView::OnScoreSelected(game::ScoreType scoreType) { scoringFlow_->OnScoreSelected(scoreType); }

void GameScreenView::ToggleInput(bool on) { ScreenView::ToggleInput(on); }

bool GameScreenView::TryStartTutorial() { return matchTutorial && matchTutorial->TryStartTutorial(); }

void GameScreenView::TryProgressTutorial(const std::string& tag) {
  if (matchTutorial) matchTutorial->TryProgressTutorial(tag);
}

bool GameScreenView::TryStartNoPointsTutorial() { return matchTutorial && matchTutorial->TryStartNoPointsTutorial(); }

void GameScreenView::BeginIntroSequence() { GameScreenSteps::BeginIntroSequence(*this); }

Engine::Task<void> GameScreenView::IntroSequenceFinished() {
  const bool introduced = co_await GameScreenSteps::FinishIntro(*this);
  if (introduced) BeginStartTurnSequence();
}

void GameScreenView::BeginStartTurnSequence() {
  MatchControlBar& bar = ActiveControlBar();
  bar.SetStartTurn();
  bar.SetDrawButtonVisibilty(false);
  const Player* player = MatchHandler()->Player();
  const int extraTime = MatchScreenSession::ExtraTurnTime(player != nullptr ? &player->Record() : nullptr);
  Common::TaskExtensions::WrapErrors(StartTurnSequenceFinished(extraTime));
}

Engine::Task<void> GameScreenView::StartTurnSequenceFinished(int extraTime) {
  const int showing = session_->Showing();
  ToggleInput(false);
  cardController->Setup(matchId_);
  co_await game::Enqueue(MatchPlayerTurnFillHandCommand::Create(matchId_));
  if (!session_->Current(showing)) co_return;
  const game::PlayerTurnState state = *MatchHandler()->PlayerTurnState();
  co_await cardController->PlayShuffleAnimation();
  co_await cardController->MoveCards(true);
  co_await cardController->FlipCards({state.cards_hand().begin(), state.cards_hand().end()}, true, true);
  if (!session_->Current(showing)) co_return;
  if (!state.cards_remaining().empty())
    Common::TaskExtensions::WrapErrors(cardController->FlipCard(state.cards_remaining(0), true, true));
  ToggleInput(true);
  cardController->SetTapToHoldVisibility(true, true);
  MatchControlBar& bar = ActiveControlBar();
  bar.SetDrawButtonVisibilty(true);
  scoreBoard->UpdateScores(false);
  PellmoraMatchHandler& handler = *MatchHandler();
  bar.SetTurnStarted(handler.IsTimerDisabled(), handler.GetStartTurnTime() + extraTime);
  co_await handler.StartTurn(extraTime);
  if (!session_->Current(showing)) co_return;
  TryStartTutorial();
}

void GameScreenView::SubmitTurn(bool timesUp) {
  if (GameScreenSteps::EndTurn(*this)) Common::TaskExtensions::WrapErrors(BeginSubmitTurn(timesUp));
}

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
  const std::string result = co_await session_->SubmitBehindLoadingScreen(std::nullopt);
  if (!session_->Current(showing)) co_return;
  if (!result.empty()) {
    GameScreenSteps::ShowSubmitFailed(*this, "match_submit_failed", result, &GameScreenView::OnMatchSubmitFailedDialog);
    co_return;
  }
  co_await GameScreenSteps::ShowTurnPrompt(planner_, MatchRoundOverContext);
  if (!session_->Current(showing)) co_return;
  log += "\nSubmitted Turn";
  co_await BeginPlayerTurnEndSequence(std::move(log));
}

void GameScreenView::OnMatchSubmitFailedDialog(bool retry) {
  if (retry) {
    Common::TaskExtensions::WrapErrors(BeginSubmitTurn(false));
  } else {
    BackToLobby();
  }
}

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
    const game::MatchGameStateTurn saved = MatchHandler()->PlayerTurnState()->saved_turn();
    const std::string result = co_await MatchHandler()->SubmitPlayerTurn(saved);
    if (!session_->Current(showing)) co_return;
    if (!result.empty()) {
      GameScreenSteps::ShowSubmitFailed(*this, "starting_round_failed", result,
                                        &GameScreenView::OnSaveTurnSubmitFailedDialog);
      co_return;
    }
    co_await game::Enqueue(MatchPlayerTurnClearSavedTurnCommand::Create(matchId_));
    if (!session_->Current(showing)) co_return;
  }
  if (MatchHandler()->IsMatchComplete()) {
    co_await BeginMatchEndSequence();
    co_return;
  }
  debugLog += session_->TurnEndSnapshot("\n--- After ---");
  std::string body = "Something went wrong! Match state invalid";
  if (!GameConstants::IsReleaseBuild) body += debugLog;
  co_await AlertDialog::Display("Oops", body, "Lobby", true);
  if (!session_->Current(showing)) co_return;
  Back();
}

void GameScreenView::OnSaveTurnSubmitFailedDialog(bool retry) {
  if (retry) {
    Common::TaskExtensions::WrapErrors(BeginPlayerTurnEndSequence("From Submit Failed"));
  } else {
    BackToLobby();
  }
}

Engine::Task<void> GameScreenView::BeginMatchEndSequence() { co_await GameScreenSteps::MatchEnd(*this); }

}  // namespace Vevidu::Game
