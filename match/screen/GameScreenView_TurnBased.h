#pragma once

#include <any>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/MatchScreenView.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class GameCard;
class GameScoreBoardItem;
class PlayerProfileWidget;
class TextLabel;
class TurnProgressChestOverlay;
class TurnProgressChestView;

// The turn-based match screen ("Game_TurnBased"): one slot per turn, both
// players' boards. It opens the match, deals each turn, runs its clock,
// submits the slot scored, waits for the opponent, replays the opponent's
// turn on the opponent's board and shows the match end.
class GameScreenView_TurnBased : public MatchScreenView {
  ENGINE_COMPONENT(GameScreenView_TurnBased)
  ENGINE_REFS(MatchScreenView, playerScoreBoard, opponentScoreBoard, recapContainer, recapProfileWidget, recapLabel,
              recapLabelContainer, recapCardController, turnProgressChestView, turnProgressChestOverlay)
 public:
  // The planner's context after a submitted turn.
  static constexpr const char* MatchTurnFinishedContext = "match_turn_finished";

  GameScreenView_TurnBased() : MatchScreenView(true) {}

  Engine::Ref<GameScoreBoard> playerScoreBoard;
  Engine::Ref<GameScoreBoard> opponentScoreBoard;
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

  Engine::Task<void> Setup(std::any args) override;
  void OnShown(bool back) override;
  void ResetUI() override;
  void SetupGameBoard() override;
  void OnScoreSelected(game::ScoreType scoreType) override;

  // The turn.
  Engine::Task<void> IntroSequenceFinished() override;
  Engine::Task<void> StartTurn();
  Engine::Task<void> BeginSubmitTurn(game::PlayerTurnScore score, bool timesUp);
  void OnMatchSubmitFailedDialog(bool retry);
  // The chest that fills with online turns; a local match never counts for it.
  Engine::Task<void> HandleTurnProgressChest();
  Engine::Task<void> BeginPlayerTurnEndSequence(bool fromSubmit);
  // Whether the cards of the player's table take hold taps.
  void TakeHoldTaps(bool on);
  Engine::Task<void> RecapOpponentsTurn(game::MatchGameStateTurn opponentTurn);
  // Flies a copy of the card into the slot; the card itself is hidden at once.
  Engine::Task<void> MoveCardToScoreItem(GameCard& gameCard, GameScoreBoardItem& scoreItem, float startDelay);

  // IMatchPlayScreen
  GameScoreBoard& PlayerScoreBoard() override { return *playerScoreBoard; }
  GameScoreBoard* OpponentScoreBoard() override { return opponentScoreBoard.Get(); }
  Engine::Node* FlyingBallToMarker() override { return nullptr; }
  // Not a turn-based turn; logged and ignored.
  void SubmitTurn(bool timesUp) override;
  void SubmitTurn(game::PlayerTurnScore score, bool timesUp) override;

 protected:
  void OnUpdate() override;
  void InitBoards() override;

 private:
  // Once a turn's clock has run out it stops; the player still scores a slot.
  void CheckClock();
  void HideRecap();

  // The slot being submitted, kept for a retry.
  game::PlayerTurnScore submittingScore_;
  // The turn's slot has gone to the submission; no other is scored until the next deal.
  bool slotSubmitted_ = false;
};

}  // namespace Vevidu::Game
