#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/FreshOnCopy.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/MatchScreenSession.h"
#include "match/screen/SlotScoringFlow.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class GameCard;
class GameScoreBoardItem;
class GameScreenDebugPanel;
class GameSettingsOverlay;
class MatchEndSequence;
class MatchIntroSequence;
class MatchTutorial;
class PlayerProfileWidget;
class PlayerWaitingSequence;
class StateSwitch;
class TextLabel;
class TimesUpSequence;
class TurnExtendPowerUpSequence;
class TurnProgressChestOverlay;
class TurnProgressChestView;

// The turn-based match screen ("Game_TurnBased"): one slot per turn, both
// players' boards. It opens the match, deals each turn, runs its clock,
// submits the slot scored, waits for the opponent, replays the opponent's
// turn on the opponent's board and shows the match end.
class GameScreenView_TurnBased : public ScreenView, public IMatchPlayScreen {
  ENGINE_COMPONENT(GameScreenView_TurnBased)
  ENGINE_REFS(ScreenView, playerScoreBoard, opponentScoreBoard, cardController, matchControlBars, modeStateSwitch,
              settingsOverlay, matchIntroSequence, playerWaitingSequence, timesUpSequence, matchEndSequence,
              turnExtendPowerUpSequence, debugPanel, tutorialContainer, flyingBall, recapContainer, recapProfileWidget,
              recapLabel, recapLabelContainer, recapCardController, turnProgressChestView, turnProgressChestOverlay,
              matchTutorial)
 public:
  // The planner's context after a submitted turn.
  static constexpr const char* MatchTurnFinishedContext = "match_turn_finished";

  // The planner asked after each submitted turn and in mid-match; null: no prompt is ever due.
  void SetInterstitialPlanner(IInterstitialPlanner* planner) {
    planner_ = planner;
    if (scoringFlow_) scoringFlow_->SetInterstitialPlanner(planner);
  }
  // The screens share their argument.
  using Args = GameScreenView::Args;

  Engine::Ref<GameScoreBoard> playerScoreBoard;
  Engine::Ref<GameScoreBoard> opponentScoreBoard;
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
  // On the tutorial container: the match tutorials, their hands and markers.
  Engine::Ref<MatchTutorial> matchTutorial;
  // The overlay that replays the opponent's turn: who played, the slot's
  // line and the opponent's hand on a table of its own.
  Engine::Ref<Engine::CanvasGroup> recapContainer;
  Engine::Ref<PlayerProfileWidget> recapProfileWidget;
  Engine::Ref<TextLabel> recapLabel;
  Engine::Ref<Engine::CanvasGroup> recapLabelContainer;
  Engine::Ref<GameCardController> recapCardController;
  // The HUD's turn-progress chest, shown only over an online match while the feature is unlocked.
  Engine::Ref<TurnProgressChestView> turnProgressChestView;
  // Opens the chest that a turn filled.
  Engine::Ref<TurnProgressChestOverlay> turnProgressChestOverlay;

  // Seconds of the recap.
  static constexpr float RecapFadeSeconds = 0.5F;
  static constexpr float RecapLabelFadeSeconds = 0.3F;
  static constexpr float RecapDealDelaySeconds = 0.3F;
  static constexpr int RecapPauseMilliseconds = 500;
  static constexpr float RecapFlightGapSeconds = 0.1F;
  static constexpr int RecapFadeOutMilliseconds = 500;
  static constexpr float FlightGrowSeconds = 0.1F;
  static constexpr float FlightGrowScale = 1.1F;
  static constexpr float FlightSeconds = 0.75F;
  static constexpr float FlightEndScale = 0.2F;

  // Asked before a running duel-journey match is left; none leaves at once.
  IDuelJourneyConcedeDialog* duelJourneyConcedeDialog = IDuelJourneyConcedeDialog::Installed();

  void Init(BaseScene& scene, std::string id) override;
  Engine::Task<void> Setup(std::any args) override;
  void CleanUp() override;
  void OnShowing(bool back) override;
  void OnShown(bool back) override;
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

  // The turn.
  void BeginIntroSequence();
  Engine::Task<void> IntroSequenceFinished();
  Engine::Task<void> StartTurn();
  Engine::Task<void> BeginSubmitTurn(game::PlayerTurnScore score, bool timesUp);
  void OnMatchSubmitFailedDialog(bool retry);
  // The chest that fills with online turns; a local match never counts for it.
  Engine::Task<void> HandleTurnProgressChest();
  Engine::Task<void> BeginPlayerTurnEndSequence(bool fromSubmit);
  Engine::Task<void> RecapOpponentsTurn(game::MatchGameStateTurn opponentTurn);
  // Flies a copy of the card into the slot; the card itself is hidden at once.
  Engine::Task<void> MoveCardToScoreItem(GameCard& gameCard, GameScoreBoardItem& scoreItem, float startDelay);
  Engine::Task<void> BeginMatchEndSequence();

  // The main tutorial, when it is due; whether it started.
  bool TryStartTutorial();

  // IMatchPlayScreen
  const std::string& MatchId() const override { return matchId_; }
  PellmoraMatchHandler* MatchHandler() const override;
  MatchPlayState& PlayState() override { return session_->PlayState(); }
  GameCardController& CardController() override { return *cardController; }
  GameScoreBoard& PlayerScoreBoard() override { return *playerScoreBoard; }
  GameScoreBoard* OpponentScoreBoard() override { return opponentScoreBoard.Get(); }
  MatchControlBar& ActiveControlBar() override;
  Engine::Node& ScreenNode() override { return GetNode(); }
  Engine::Node* FlyingBall() override { return flyingBall.Get(); }
  Engine::Node* FlyingBallToMarker() override { return nullptr; }
  void ToggleInput(bool on) override;
  Engine::Task<void> OpenDialog(Engine::Task<void> dialogTask) override;
  void TryProgressTutorial(const std::string& tag) override;
  bool TryStartNoPointsTutorial() override;
  // Not a turn-based turn; logged and ignored.
  void SubmitTurn(bool timesUp) override;
  void SubmitTurn(game::PlayerTurnScore score, bool timesUp) override;

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend struct GameScreenSteps;

  std::vector<SequenceBehaviour*> Sequences() const;
  // Once a turn's clock has run out it stops; the player still scores a slot.
  void CheckClock();
  void HideRecap();

  std::string matchId_;
  // The slot being submitted, kept for a retry.
  game::PlayerTurnScore submittingScore_;
  // The turn's slot has gone to the submission; no other is scored until the next deal.
  bool slotSubmitted_ = false;
  FreshOnCopy<MatchScreenSession> session_;
  FreshOnCopy<MatchDrawFlow> drawFlow_;
  FreshOnCopy<SlotScoringFlow> scoringFlow_;
  IInterstitialPlanner* planner_ = nullptr;
};

}  // namespace Vevidu::Game
