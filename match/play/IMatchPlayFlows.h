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
};

}  // namespace Vevidu::Game
