#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/FreshOnCopy.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/MatchScreenSession.h"
#include "match/screen/SlotScoringFlow.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

class GameScreenDebugPanel;
class GameSettingsOverlay;
class MatchEndSequence;
class MatchFlowScreens;
class MatchIntroSequence;
class MatchTutorial;
class PlayerWaitingSequence;
class StateSwitch;
class TimesUpSequence;
class TurnExtendPowerUpSequence;

// The classic match screen ("Game"): the whole scorecard in one timed turn.
// It resumes the match from the player's stored turn status, deals, runs the
// clock, submits the finished card (with its failure dialogs and the saved
// turn's resubmission), waits for the opponent and shows the match end.
class GameScreenView : public ScreenView, public IMatchPlayScreen {
  ENGINE_COMPONENT(GameScreenView)
  ENGINE_REFS(ScreenView, scoreBoard, cardController, matchControlBars, modeStateSwitch, settingsOverlay,
              matchIntroSequence, playerWaitingSequence, timesUpSequence, matchEndSequence, turnExtendPowerUpSequence,
              debugPanel, tutorialContainer, flyingBall, flyingBallToMarker, matchTutorial)
 public:
  // The planner's context after a submitted turn.
  static constexpr const char* MatchRoundOverContext = "match_round_over";

  // The planner asked after each submitted turn and in mid-match; null: no prompt is ever due.
  void SetInterstitialPlanner(IInterstitialPlanner* planner) {
    planner_ = planner;
    if (scoringFlow_) scoringFlow_->SetInterstitialPlanner(planner);
  }
  struct Args {
    std::string matchId;
  };

  Engine::Ref<GameScoreBoard> scoreBoard;
  Engine::Ref<GameCardController> cardController;
  std::vector<Engine::Ref<MatchControlBar>> matchControlBars;
  Engine::Ref<StateSwitch> modeStateSwitch;
  Engine::Ref<GameSettingsOverlay> settingsOverlay;
  Engine::Ref<MatchIntroSequence> matchIntroSequence;
  Engine::Ref<PlayerWaitingSequence> playerWaitingSequence;
  Engine::Ref<TimesUpSequence> timesUpSequence;
  Engine::Ref<MatchEndSequence> matchEndSequence;
  Engine::Ref<TurnExtendPowerUpSequence> turnExtendPowerUpSequence;
  // Shown only in builds that are not release builds.
  Engine::Ref<GameScreenDebugPanel> debugPanel;
  Engine::Ref<Engine::Node> tutorialContainer;
  Engine::Ref<Engine::Node> flyingBall;
  Engine::Ref<Engine::Node> flyingBallToMarker;
  // On the tutorial container: the match tutorials, their hands and markers.
  Engine::Ref<MatchTutorial> matchTutorial;

  // Asked before a running duel-journey match is left; none leaves at once.
  IDuelJourneyConcedeDialog* duelJourneyConcedeDialog = IDuelJourneyConcedeDialog::Installed();

  // Opens the match on the screen of its model, without waiting.
  static void Show(const std::string& matchId);
  // Makes Show the screen that the match-play flows open.
  static void RegisterAsOpener(MatchFlowScreens& screens);

  void Init(BaseScene& scene, std::string id) override;
  Engine::Task<void> Setup(std::any args) override;
  void CleanUp() override;
  void OnShowing(bool back) override;
  void OnShown(bool back) override;
  bool OnEscapePressed() override;
  void ResetUI();
  void SetupGameBoard();
  void SetupForView();
  void SetupForPlay();

  void OnBackClicked();
  void BackToLobby();
  Engine::Task<void> ConfirmDuelJourneyBack();
  void OpenSettings();
  void OnDebugPauseTimerClicked();
  void OnDrawClicked();
  void OnScoreSelected(game::ScoreType scoreType);

  // The classic turn.
  void BeginIntroSequence();
  Engine::Task<void> IntroSequenceFinished();
  void BeginStartTurnSequence();
  Engine::Task<void> StartTurnSequenceFinished(int extraTime);
  Engine::Task<void> BeginSubmitTurn(bool timesUp);
  void OnMatchSubmitFailedDialog(bool retry);
  Engine::Task<void> BeginPlayerTurnEndSequence(std::string debugLog);
  void OnSaveTurnSubmitFailedDialog(bool retry);
  Engine::Task<void> BeginMatchEndSequence();

  // The main tutorial, when it is due; whether it started.
  bool TryStartTutorial();

  // IMatchPlayScreen
  const std::string& MatchId() const override { return matchId_; }
  PellmoraMatchHandler* MatchHandler() const override;
  MatchPlayState& PlayState() override { return session_->PlayState(); }
  GameCardController& CardController() override { return *cardController; }
  GameScoreBoard& PlayerScoreBoard() override { return *scoreBoard; }
  GameScoreBoard* OpponentScoreBoard() override { return nullptr; }
  MatchControlBar& ActiveControlBar() override;
  Engine::Node& ScreenNode() override { return GetNode(); }
  Engine::Node* FlyingBall() override { return flyingBall.Get(); }
  Engine::Node* FlyingBallToMarker() override { return flyingBallToMarker.Get(); }
  void ToggleInput(bool on) override;
  Engine::Task<void> OpenDialog(Engine::Task<void> dialogTask) override;
  void TryProgressTutorial(const std::string& tag) override;
  bool TryStartNoPointsTutorial() override;
  void SubmitTurn(bool timesUp) override;
  // Not a classic turn; logged and ignored.
  void SubmitTurn(game::PlayerTurnScore score, bool timesUp) override;

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend struct GameScreenSteps;

  std::vector<SequenceBehaviour*> Sequences() const;

  std::string matchId_;
  FreshOnCopy<MatchScreenSession> session_;
  FreshOnCopy<MatchDrawFlow> drawFlow_;
  FreshOnCopy<SlotScoringFlow> scoringFlow_;
  IInterstitialPlanner* planner_ = nullptr;
};

}  // namespace Vevidu::Game
