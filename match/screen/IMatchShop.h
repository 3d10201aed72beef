#pragma once

#include <string>

#include "engine/core/Task.h"
#include "match/screen/ShoppingContext.h"

namespace Vevidu::Game {

// The shop as a match opens it. The shop's user interface implements it;
// until then PlaceholderShop stands in.
class IMatchShop {
 public:
  virtual ~IMatchShop() = default;
  // Completes when the shop has closed; what was bought is not reported.
  virtual Engine::Task<void> Display(ShoppingContext context, std::string source) = 0;
};

}  // namespace Vevidu::Game
