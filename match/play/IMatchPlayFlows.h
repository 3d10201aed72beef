#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The flows of the match-play service that open another match from a match
// screen: each shows its loading screen and its own alert on failure, and
// answers whether a match was opened.
class IMatchPlayFlows {
 public:
  virtual ~IMatchPlayFlows() = default;
  // The first server match in which it is the player's turn.
  virtual Engine::Task<bool> BeginPlayNextMatch(std::string source) = 0;
  // A new match, created and opened.
  virtual Engine::Task<bool> BeginPlayNewMatch(std::string source) = 0;
  // The next match waiting for the player, else a new one.
  virtual Engine::Task<bool> BeginPlayAnyMatch(std::string source) = 0;
  // A new match against the opponent of that match, created and opened.
  virtual Engine::Task<bool> BeginRematch(std::string matchId, std::string source) = 0;
};

}  // namespace Vevidu::Game
