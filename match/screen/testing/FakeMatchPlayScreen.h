#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/match/content_match_tuning.pb.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/SlotScoringFlow.h"
#include "match/screen/testing/RealRequirements.h"
#include "player/rules/LevelManager.h"

namespace Vevidu::Game {

class MatchControlBar;

namespace Testing {

class MatchScreenHost;

// The least match screen around a host, for the draw and scoring tests: the
// host's card table and boards, a real control bar (with the player model's
// requirement and level managers), a flying ball, a handler
// on the host's match, and the two flows, with the player's board's taps
// bound to the scoring. It records the input switches, the tutorial tags, the
// dialogs and the submissions instead of acting on them.
class FakeMatchPlayScreen : public IMatchPlayScreen {
 public:
  FakeMatchPlayScreen(MatchScreenHost& host, bool turnBased);
  ~FakeMatchPlayScreen() override;
  FakeMatchPlayScreen(const FakeMatchPlayScreen&) = delete;
  FakeMatchPlayScreen& operator=(const FakeMatchPlayScreen&) = delete;

  Engine::FlowScope& ScreenFlows() override { return flows_; }
  const std::string& MatchId() const override;
  PellmoraMatchHandler* MatchHandler() const override { return &handler_; }
  MatchPlayState& PlayState() override { return State; }
  GameCardController& CardController() override;
  GameScoreBoard& PlayerScoreBoard() override;
  GameScoreBoard* OpponentScoreBoard() override;
  MatchControlBar& ActiveControlBar() override { return *Bar; }
  Engine::Node& ScreenNode() override;
  Engine::Node* FlyingBall() override { return Ball; }
  Engine::Node* FlyingBallToMarker() override { return turnBased_ ? nullptr : BallTarget; }

  void ToggleInput(bool on) override;
  // Pauses the clock around the dialog, as the screens do.
  Engine::Task<void> OpenDialog(Engine::Task<void> dialogTask) override;
  void TryProgressTutorial(const std::string& tag) override { TutorialTags.push_back(tag); }
  bool TryStartNoPointsTutorial() override;
  void SubmitTurn(bool timesUp) override;
  void SubmitTurn(game::PlayerTurnScore score, bool timesUp) override;

  MatchScreenHost& Host;
  // The control bar asks whether its features are open, and the player's level.
  RealRequirements Requirements;
  LevelManager Levels;
  // The current player's experiment variants, by name.
  std::map<std::string, std::int32_t> Variants;
  MatchPlayState State;
  MatchControlBar* Bar = nullptr;
  Engine::Node* Ball = nullptr;
  Engine::Node* BallTarget = nullptr;
  MatchDrawFlow Draw{*this};
  SlotScoringFlow Scoring;

  bool InputOn = true;
  // Every switch, in order.
  std::vector<bool> InputSwitches;
  std::vector<std::string> TutorialTags;
  bool NoPointsTutorialStarts = false;
  int NoPointsTutorialTries = 0;
  int Dialogs = 0;
  // One entry per submission: the slot for a turn-based one, none for a classic card.
  std::vector<std::optional<game::PlayerTurnScore>> Submissions;

 private:
  LevelManager* previousLevels_;
  bool turnBased_;
  mutable PellmoraMatchHandler handler_;
  Engine::FlowScope flows_;
};

}  // namespace Testing
}  // namespace Vevidu::Game
