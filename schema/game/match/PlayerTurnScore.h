#pragma once

#include <cstdint>

#include "game/match/content_match_tuning.pb.h"

namespace game {

// The slot's value: its score plus the `score` of its bonus score when there
// is one. Only one level counts: a bonus's own bonus is not added.
inline std::int32_t TotalScore(const PlayerTurnScore& score) {
  return score.has_bonus_score() ? score.score() + score.bonus_score().score() : score.score();
}

}  // namespace game
