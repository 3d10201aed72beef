#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/shop/ShopItemViewBase.h"

namespace Vevidu::Game {

class AnimatedTextLabel;

// The shop's item that sells the subscription: it hands the sale to the
// sign-up flow (the store purchase procedure refuses subscriptions) and
// closes the shop once the player has subscribed.
class SubscriptionUpsellShopItem : public ShopItemViewBase {
  ENGINE_COMPONENT(SubscriptionUpsellShopItem)
  ENGINE_REFS(ShopItemViewBase, SmallText, BigText, SubscribeButtonText)
 public:
  static constexpr const char* Asset = "UI/Shop/Items/SubscriptionUpsellItem";

  void Render(std::shared_ptr<ShopViewItem> item) override;
  void Refresh() override {}
  void OnPurchaseClicked() override;
  Engine::Task<void> BeginPurchase();
  void OnInfoClicked() {}

  Engine::Ref<TextLabel> SmallText;
  Engine::Ref<AnimatedTextLabel> BigText;
  Engine::Ref<TextLabel> SubscribeButtonText;
};

}  // namespace Vevidu::Game
