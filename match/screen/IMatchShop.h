#pragma once

#include <string>

#include "engine/core/Task.h"
#include "match/screen/ShoppingContext.h"

namespace Vevidu::Game {

// The shop as a match opens it: the draw, the power-ups and the keep-streak
// offer send a player short of gems there. The shop feature implements and
// installs it; until one is installed nothing opens.
class IMatchShop {
 public:
  virtual ~IMatchShop() = default;
  // Completes when the shop has closed; what was bought is not reported.
  virtual Engine::Task<void> Display(ShoppingContext context, std::string source) = 0;

  static IMatchShop* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IMatchShop* shop);
};

}  // namespace Vevidu::Game
