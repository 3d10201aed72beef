#pragma once

#include <filesystem>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "engine/core/Task.h"
#include "engine/test/Harness.h"
#include "game/commands/commands.pb.h"
#include "game/match/player_match.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/testing/MatchTestBed.h"
#include "ui/testing/UiTestBed.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class GameCardController;
class GameScoreBoard;
class PlayerStartTurnSequence;
class PlayerWaitingSequence;
class RoundOverSequence;
class TimesUpSequence;
class TurnExtendPowerUpSequence;
class TurnOverSequence;

namespace Testing {

// A match screen for tests and screenshots: the UI framework and the match
// world assembled together, a local classic match against the bot accepted
// (its deck made by the match commands), and a screen under the scene canvas
// with the card table over the player's turn state. Commands run through the
// real pipeline; time passes only in `Frame` and `Advance`.
class MatchScreenHost {
 public:
  static constexpr const char* MatchId = "host-match";

  // The match bed's basic content with the premium currency, which the
  // player has plenty of, so that draws past the free ones go through.
  static TestContentPack DefaultPack();

  explicit MatchScreenHost(Engine::HarnessConfig config = {}, const TestContentPack& pack = DefaultPack());
  ~MatchScreenHost();
  MatchScreenHost(const MatchScreenHost&) = delete;
  MatchScreenHost& operator=(const MatchScreenHost&) = delete;

  // The General sheet as it ships, for the templates' own texts; a test's own localizer takes over while it lives.
  Common::FakeLocalizer Localizer;
  // Declared before the harness: the match world's loop must exist first.
  MatchTestBed Match;
  UiTestBed Ui;
  // The game's match manager in the service locator, whose updates the waiting overlays follow.
  GameMatchManager MatchUpdates;

  Engine::Harness& Harness() { return Ui.Harness; }
  Engine::Node& Screen() const { return *screen_; }
  GameCardController& Table() const { return *table_; }
  // The opponent's board at the top and the local player's below it, both
  // set up on the match; the overlays above everything, hidden.
  GameScoreBoard& OpponentBoard() const { return *opponentBoard_; }
  GameScoreBoard& PlayerBoard() const { return *playerBoard_; }
  PlayerWaitingSequence& Waiting() const { return *waiting_; }
  TimesUpSequence& TimesUp() const { return *timesUp_; }
  TurnExtendPowerUpSequence& TurnExtend() const { return *turnExtend_; }
  TurnOverSequence& TurnOver() const { return *turnOver_; }
  // The start-turn splash, which no match screen shows yet.
  PlayerStartTurnSequence& StartTurn() const { return *startTurn_; }
  // The round-over overlay, which no match screen shows yet either.
  RoundOverSequence& RoundOver() const { return *roundOver_; }
  game::PlayerTurnState& TurnState();

  // Runs a command of the match through the pipeline; its result.
  game::PlayerCommandResult Run(const game::PlayerCommand& command);
  // The first hand of the turn: the fill-hand command.
  void FillHand();
  // Draws, holding the hand cards at those positions; whether the pile was reshuffled.
  bool Draw(const std::vector<std::int32_t>& heldPositions);

  // Frames until the task is done (at most `seconds` of game time); false when it is not.
  bool Finish(const Engine::Task<void>& task, double seconds = 20);
  // The current frame as a PNG under the build's test output folder; its path.
  std::filesystem::path Screenshot(const std::string& name);

 private:
  Engine::Node* screen_ = nullptr;
  GameCardController* table_ = nullptr;
  GameScoreBoard* opponentBoard_ = nullptr;
  GameScoreBoard* playerBoard_ = nullptr;
  PlayerWaitingSequence* waiting_ = nullptr;
  TimesUpSequence* timesUp_ = nullptr;
  TurnExtendPowerUpSequence* turnExtend_ = nullptr;
  TurnOverSequence* turnOver_ = nullptr;
  PlayerStartTurnSequence* startTurn_ = nullptr;
  RoundOverSequence* roundOver_ = nullptr;
};

}  // namespace Testing
}  // namespace Vevidu::Game
