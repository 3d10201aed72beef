#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "features/lobby/BaseHomeTabContent.h"

namespace Vevidu::Game {

class ShopDialog;

// The shop tab's panel: the shop embedded as a tab. Every showing counts a
// shop view with the source the lobby wrote last and clears the shop badge.
class ShopTabContent : public BaseHomeTabContent {
  ENGINE_COMPONENT(ShopTabContent)
  ENGINE_REFS(BaseHomeTabContent, EmbeddedShopDialog)
 public:
  static constexpr const char* kShopBadgeClearFlag = "shop_badge_clear";

  void Display() override;
  void Render();

  Engine::Ref<ShopDialog> EmbeddedShopDialog;
  std::string StatsSource;
};

}  // namespace Vevidu::Game
