#pragma once

#include <string>

namespace Vevidu::Game {

// What the panic popup offers the player.
enum class PanicSolution {
  Unknown = 0,
  None = 1,
  Update = 2,
  Restart = 3,
  AppDown = 4,
};

// The member's name, as the panic's log line writes it ("Restart").
std::string PanicSolutionName(PanicSolution solution);

}  // namespace Vevidu::Game
