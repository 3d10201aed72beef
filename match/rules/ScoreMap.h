#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "game/match/content_match_tuning.pb.h"

namespace Vevidu::Game {

// Slot records keyed by their `type`, iterated in the order they were added:
// the evaluation of a hand adds its slots in a fixed order that the bots walk.
// Each type is held at most once; adding a type again keeps the first record.
class ScoreMap {
 public:
  using const_iterator = std::vector<game::PlayerTurnScore>::const_iterator;

  // False, leaving the map as it was, when the type is already held.
  bool Add(game::PlayerTurnScore score) {
    if (Contains(score.type())) return false;
    scores_.push_back(std::move(score));
    return true;
  }

  // Null when the type is not held.
  const game::PlayerTurnScore* Find(game::ScoreType type) const {
    for (const game::PlayerTurnScore& score : scores_) {
      if (score.type() == type) return &score;
    }
    return nullptr;
  }
  game::PlayerTurnScore* Find(game::ScoreType type) {
    for (game::PlayerTurnScore& score : scores_) {
      if (score.type() == type) return &score;
    }
    return nullptr;
  }
  bool Contains(game::ScoreType type) const { return Find(type) != nullptr; }

  std::size_t size() const { return scores_.size(); }
  bool empty() const { return scores_.empty(); }
  const_iterator begin() const { return scores_.begin(); }
  const_iterator end() const { return scores_.end(); }

 private:
  std::vector<game::PlayerTurnScore> scores_;
};

}  // namespace Vevidu::Game
