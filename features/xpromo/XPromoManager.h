#pragma once

#include <memory>

#include "engine/core/Task.h"

namespace Vevidu::Game {

class InterstitialResult;
class XPromo;

// The cross-promotions that were live at start-up, and the one to show now.
class XPromoManager {
 public:
  std::shared_ptr<const XPromo> GetXPromo();
  // Shows the promotion the planner's result carries; true when the player
  // pressed its button.
  Engine::Task<bool> Display(const InterstitialResult& res);
};

}  // namespace Vevidu::Game
