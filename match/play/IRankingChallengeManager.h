#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/competitions/player_ladders.pb.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {

// The ranking-challenge manager, as far as match resolution and the match
// analytics read it: the player's record of the current weekly challenge,
// today's place in it, today's plays and the booking of today's score. The
// ladders subsystem implements it.
class IRankingChallengeManager {
 public:
  virtual ~IRankingChallengeManager() = default;
  // The player's record of the current weekly event, made and filed when the
  // player has none; null when it cannot be had.
  virtual game::RankingChallengeState* GetState(game::Player& player) = 0;
  // Today's index among the weekly event's days; 0 without a daily or weekly event.
  virtual std::int32_t GetCurrentDayIndex() = 0;
  // Today's plays of the challenge; 0 without a daily or weekly event.
  virtual std::int32_t GetCurrentDayPlayCount() const = 0;
  // Books the score for today when it beats today's best; runs on after the caller.
  virtual Engine::Task<void> SetTodaysScore(std::int32_t score) = 0;
};

}  // namespace Vevidu::Game
