#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "services/social/matches/MatchCommandResponses.h"

namespace Vevidu::Game {

// What the game's match manager needs of the stakes tables when the service
// has just made a stakes match: seat the player, then pay the buy-in. The
// stakes manager implements it; without one, stakes matches go on unpaid.
class IGameStakesManager {
 public:
  virtual ~IGameStakesManager() = default;

  // Creates the player's stakes record of the match; false when it already
  // had one or the stakes level has no table.
  virtual Engine::Task<bool> InitializeHighStakesMatch(const Services::Social::Match& match) = 0;
  // Pays the buy-in of that level; the deposit's answer, with the match as
  // the service holds it afterwards when it answered with one.
  virtual Engine::Task<Services::Social::DepositStakesResult> DoBuyIn(const Services::Social::Match& match,
                                                                      std::int32_t buyInLevel) = 0;
};

}  // namespace Vevidu::Game
