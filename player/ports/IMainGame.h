#pragma once

#include <string>

#include "player/pipeline/PanicSolution.h"

namespace Vevidu::Game {

// The main game object of the application shell, as far as the player model
// reaches it: its panic entry. The shell logs the panic, traces it and shows
// the panic popup once, on a later frame; the popup's action follows the
// solution. The shell's main game implements it.
class IMainGame {
 public:
  virtual ~IMainGame() = default;
  virtual void Panic(const std::string& header, const std::string& body, const std::string& message,
                     PanicSolution solution) = 0;
};

}  // namespace Vevidu::Game
