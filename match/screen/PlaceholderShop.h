#pragma once

#include <string>

#include "match/screen/IMatchShop.h"

namespace Vevidu::Game {

// The shop until the shop's user interface exists: a dialog saying so,
// which sells nothing.
class PlaceholderShop : public IMatchShop {
 public:
  static constexpr const char* FeatureName = "Shop";

  static PlaceholderShop& Instance();

  Engine::Task<void> Display(ShoppingContext context, std::string source) override;
};

}  // namespace Vevidu::Game
