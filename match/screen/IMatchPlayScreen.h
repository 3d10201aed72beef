#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/match/content_match_tuning.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class GameCardController;
class GameScoreBoard;
class MatchControlBar;
class PellmoraMatchHandler;

// The animation flags and the running match tutorial of a match screen,
// which the player's actions check and set.
struct MatchPlayState {
  bool isDrawAnimating = false;
  bool isScoringAnimating = false;
  bool isTutorialActive = false;
  std::string tutorialFlag;
  int tutorialStep = 0;
  // The player action the running tutorial waits for, for example "draw".
  std::string continueTutorialTag;
};

// What the player's actions need of the match screen that hosts them. Both
// match screens implement it, so that a draw and the scoring of a slot are
// written once.
class IMatchPlayScreen {
 public:
  virtual ~IMatchPlayScreen() = default;

  // What the screen's flows (the draw, the power-ups) are bound to: they end with the screen.
  virtual Engine::FlowScope& ScreenFlows() = 0;
  virtual const std::string& MatchId() const = 0;
  // None between two showings.
  virtual PellmoraMatchHandler* MatchHandler() const = 0;
  virtual MatchPlayState& PlayState() = 0;
  virtual GameCardController& CardController() = 0;
  // The local player's board, which takes the slot taps.
  virtual GameScoreBoard& PlayerScoreBoard() = 0;
  // None on the classic screen.
  virtual GameScoreBoard* OpponentScoreBoard() = 0;
  virtual MatchControlBar& ActiveControlBar() = 0;
  // The node that flying copies are made under.
  virtual Engine::Node& ScreenNode() = 0;
  virtual Engine::Node* FlyingBall() = 0;
  // Where the classic ball lands; none on the turn-based screen, whose boards carry their own.
  virtual Engine::Node* FlyingBallToMarker() = 0;

  virtual void ToggleInput(bool on) = 0;
  // Runs a dialog with the turn clock paused; its result is dropped.
  virtual Engine::Task<void> OpenDialog(Engine::Task<void> dialogTask) = 0;

  // The match tutorials: the action `tag` happened; the no-points tutorial
  // starts instead of a scratch (true when it started).
  virtual void TryProgressTutorial(const std::string& tag) = 0;
  virtual bool TryStartNoPointsTutorial() = 0;

  // Ends the classic turn (after its 13th slot, or when the time is up).
  virtual void SubmitTurn(bool timesUp) = 0;
  // Submits the turn-based turn with the slot chosen.
  virtual void SubmitTurn(game::PlayerTurnScore score, bool timesUp) = 0;
};

}  // namespace Vevidu::Game
