#include "match/screen/SlotScoringFlow.h"

namespace Vevidu::Game {

void SlotScoringFlow::OnScoreSelected(game::ScoreType /*scoreType*/) {}
Engine::Task<void> SlotScoringFlow::BeginScoreSelected(game::ScoreType /*scoreType*/) { co_return; }
Engine::Task<void> SlotScoringFlow::BeginScoringAnimation(std::int64_t /*playerId*/, game::PlayerTurnScore /*score*/,
                                                          int /*scoreOffset*/) {
  co_return;
}
Engine::Task<void> SlotScoringFlow::BeginFlyingBallAnimation(std::int64_t /*playerId*/, game::PlayerTurnScore /*score*/,
                                                             float /*delay*/) {
  co_return;
}
Engine::Task<void> SlotScoringFlow::BeginBonusScoreAnimation(std::int64_t /*playerId*/, int /*scoreOffset*/) {
  co_return;
}

}  // namespace Vevidu::Game
