#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "game/match/content_match_tuning.pb.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"

namespace Vevidu::Game {

class GameScoreBoard;
class IInterstitialPlanner;
class IMatchPlayScreen;

// The scoring of one slot tapped on the player's board and its animations.
// On the classic screen each slot is recorded at once and a new hand dealt;
// on the turn-based screen the slot is the whole turn and is submitted.
class SlotScoringFlow {
 public:
  static constexpr const char* ScoredSound = "NewWord";
  static constexpr const char* ScratchSound = "InvalidWord";
  static constexpr const char* TutorialTagPrefix = "score_";
  static constexpr const char* MainTutorialFlag = "main_tutorial";
  static constexpr const char* NoTutorialPopupExperiment = "no_tutorial_popup";
  // The main tutorial's steps after whose slot a rules page shows.
  static constexpr int ScoreRulesStep = 5;
  static constexpr int ComboRulesStep = 9;
  static constexpr int MajorHandRulesStep = 14;
  static constexpr const char* MidMatchExperiment = "itt_agg_middle";
  static constexpr const char* MidMatchContext = "after_6";
  static constexpr int MidMatchSlots = 6;
  static constexpr int SlotsPerCard = MatchPlayerTurnScoredCommand::SlotsPerCard;
  // A ball flies while the face total before the slot is at most this.
  static constexpr std::int32_t BallFaceTotalLimit = 449;
  static constexpr float BallDelaySeconds = 0.83F;

  SlotScoringFlow(IMatchPlayScreen& screen, bool turnBased) : screen_(screen), turnBased_(turnBased) {}

  // The scoring's flows are the showing's: a screen that leaves its match, or
  // goes, takes them with it, so none resumes onto a hidden or freed board.
  Engine::FlowScope& Flows() { return *flows_; }
  // The showing ended: its flows never resume; the next showing's start afresh.
  void EndShowing();

  // None: no mid-match prompt is ever due.
  void SetInterstitialPlanner(IInterstitialPlanner* planner) { planner_ = planner; }

  void OnScoreSelected(game::ScoreType scoreType);
  // A fault clears the scoring flag and gives the input back before it reaches the caller.
  Engine::Task<void> BeginScoreSelected(game::ScoreType scoreType);

  // The classic board's animations.
  Engine::Task<void> BeginScoringAnimation(game::ScoreType scoreType);
  Engine::Task<void> BeginFlyingBallAnimation(game::ScoreType scoreType, float delay);
  // Either player's board; also used by the turn-based opponent recap.
  Engine::Task<void> BeginScoringAnimation(std::int64_t playerId, game::PlayerTurnScore score, int scoreOffset);
  Engine::Task<void> BeginFlyingBallAnimation(std::int64_t playerId, game::PlayerTurnScore score, float delay);
  Engine::Task<void> BeginBonusScoreAnimation(std::int64_t playerId, int scoreOffset);

 private:
  // The score the hand makes in the slot, a scratch when none; false when the tap is ignored.
  bool ChooseScore(game::ScoreType scoreType, game::PlayerTurnScore& score);
  void StartScoring(const game::PlayerTurnScore& score);
  Engine::Task<void> ScoreClassic(game::PlayerTurnScore score);
  Engine::Task<void> ScoreTurnBased(game::PlayerTurnScore score);
  Engine::Task<void> ShowTutorialRulesPage();
  Engine::Task<void> ShowMidMatchPrompt();
  GameScoreBoard& BoardOf(std::int64_t playerId);

  IMatchPlayScreen& screen_;
  bool turnBased_;
  IInterstitialPlanner* planner_ = nullptr;
  std::unique_ptr<Engine::FlowScope> flows_ = std::make_unique<Engine::FlowScope>();  // last: ends first
};

}  // namespace Vevidu::Game
