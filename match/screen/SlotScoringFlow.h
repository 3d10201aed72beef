#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/match/content_match_tuning.pb.h"

namespace Vevidu::Game {

class IMatchPlayScreen;

// The scoring of one slot tapped on the player's board and its animations.
// On the classic screen each slot is recorded at once and a new hand dealt;
// on the turn-based screen the slot is the whole turn and is submitted.
class SlotScoringFlow {
 public:
  SlotScoringFlow(IMatchPlayScreen& screen, bool turnBased) : screen_(screen), turnBased_(turnBased) {}

  void OnScoreSelected(game::ScoreType scoreType);
  Engine::Task<void> BeginScoreSelected(game::ScoreType scoreType);

  // Either player's board; also used by the turn-based opponent recap.
  Engine::Task<void> BeginScoringAnimation(std::int64_t playerId, game::PlayerTurnScore score, int scoreOffset);
  Engine::Task<void> BeginFlyingBallAnimation(std::int64_t playerId, game::PlayerTurnScore score, float delay);
  Engine::Task<void> BeginBonusScoreAnimation(std::int64_t playerId, int scoreOffset);

 private:
  IMatchPlayScreen& screen_;
  bool turnBased_;
};

}  // namespace Vevidu::Game
