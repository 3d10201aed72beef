#pragma once

#include <string>

#include "features/lobby/BaseHomeTabContent.h"

namespace Vevidu::Game {

// The shop tab's panel: for now only the analytics source of the next shop
// visit, which the lobby writes before it opens the tab.
class ShopTabContent : public BaseHomeTabContent {
  ENGINE_COMPONENT(ShopTabContent)
 public:
  std::string StatsSource;
};

}  // namespace Vevidu::Game
