#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schema/game/ads/AdPromptResult.h"

namespace Vevidu::Game {

class XPromo;

// One planned full-screen prompt: what the planner chose, for which moment,
// and what to show after it when it ends without success.
class InterstitialResult {
 public:
  game::AdPromptResult AdPrompt;
  bool DoBlur = true;
  std::string Context;
  std::string PlacementId;
  std::int32_t EntityTemplateId = 0;
  // Set only for a cross-promotion.
  std::shared_ptr<const Game::XPromo> XPromo;
  std::shared_ptr<InterstitialResult> NestedResult;
};

}  // namespace Vevidu::Game
