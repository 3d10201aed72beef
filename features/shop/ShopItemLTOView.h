#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/shop/LTOPresentationComponents.h"
#include "features/shop/ShopItemViewBase.h"
#include "game/shop/player_offers.pb.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;

// A limited-time offer in the shop: its title and discount texts, its goods
// row by row, its presentation, and the time left, updated a few times a
// second until the offer expires. Buying it always closes the shop.
class ShopItemLTOView : public ShopItemViewBase {
  ENGINE_COMPONENT(ShopItemLTOView)
  ENGINE_REFS(ShopItemViewBase, nameLabel, discountLabel, timeRemainingLabel, items, presentation)
 public:
  static constexpr float TickInterval = 0.2F;

  void Render(std::shared_ptr<ShopViewItem> item) override;
  void OnPremiumPurchased() override;
  Engine::Task<bool> StartPurchaseBundle();

  // The offer state being counted down; none once it expired.
  const std::optional<game::LTOState>& State() const { return ltoState_; }

  Engine::Ref<TextLabel> nameLabel;
  Engine::Ref<TextLabel> discountLabel;
  Engine::Ref<TextLabel> timeRemainingLabel;
  std::vector<Engine::Ref<ShopBundleSingleItem>> items;
  LTOPresentationComponents presentation;

 protected:
  void OnUpdate() override;

 private:
  void UpdateTimeRemaining();

  const game::EntityTemplate* ltoEt_ = nullptr;
  std::optional<game::LTOState> ltoState_;
  float lastTick_ = 0;
};

}  // namespace Vevidu::Game
