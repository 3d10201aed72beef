#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/MatchScreenView.h"

namespace Vevidu::Game {

class MatchFlowScreens;

// The classic match screen ("Game"): the whole scorecard in one timed turn.
// It resumes the match from the player's stored turn status, deals, runs the
// clock, submits the finished card (with its failure dialogs and the saved
// turn's resubmission), waits for the opponent and shows the match end.
class GameScreenView : public MatchScreenView {
  ENGINE_COMPONENT(GameScreenView)
  ENGINE_REFS(MatchScreenView, scoreBoard, flyingBallToMarker)
 public:
  // The planner's context after a submitted turn.
  static constexpr const char* MatchRoundOverContext = "match_round_over";

  GameScreenView() : MatchScreenView(false) {}

  Engine::Ref<GameScoreBoard> scoreBoard;
  Engine::Ref<Engine::Node> flyingBallToMarker;

  // Opens the match on the screen of its model, without waiting.
  static void Show(const std::string& matchId);
  // Makes Show the screen that the match-play flows open.
  static void RegisterAsOpener(MatchFlowScreens& screens);

  void OnShown(bool back) override;
  bool OnEscapePressed() override;
  void SetupGameBoard() override;

  // The classic turn.
  Engine::Task<void> IntroSequenceFinished() override;
  void BeginStartTurnSequence();
  Engine::Task<void> StartTurnSequenceFinished(int extraTime);
  Engine::Task<void> BeginSubmitTurn(bool timesUp);
  void OnMatchSubmitFailedDialog(bool retry);
  Engine::Task<void> BeginPlayerTurnEndSequence(std::string debugLog);
  void OnSaveTurnSubmitFailedDialog(bool retry);

  // IMatchPlayScreen
  GameScoreBoard& PlayerScoreBoard() override { return *scoreBoard; }
  GameScoreBoard* OpponentScoreBoard() override { return nullptr; }
  Engine::Node* FlyingBallToMarker() override { return flyingBallToMarker.Get(); }
  void SubmitTurn(bool timesUp) override;
  // Not a classic turn; logged and ignored.
  void SubmitTurn(game::PlayerTurnScore score, bool timesUp) override;

 protected:
  void OnUpdate() override;
  void InitBoards() override;
};

}  // namespace Vevidu::Game
