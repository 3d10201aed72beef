#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shop/player_offers.pb.h"
#include "game/shop/tuning_offers.pb.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Button;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

// One product slot of the multi-product offer dialog: the product's goods,
// its price beside the normal product's, the percent off, and whether it can
// still be bought in this run of the offer.
class LTOBundleItem : public Engine::Component {
  ENGINE_COMPONENT(LTOBundleItem)
  ENGINE_REFS(Engine::Component, Price, PriceSubText, NormalPrice, DiscountText, Items, NormalPriceContainer,
              EnabledObjects, DisabledObjects, purchaseButton, TimeRemainingLabel)
 public:
  static constexpr float TickRate = 0.2F;

  using ClickHandler = std::function<void(const game::EntityTemplate&)>;

  // False when the slot shows nothing for the item (no item, or no product).
  bool Render(const game::LTOItem* item, ClickHandler onClick, bool isEnabled);
  // The purchase button's click: the handler Render was given, with the product.
  void OnPurchaseClicked();
  // The record whose countdown the slot shows; none shows none.
  void SetState(std::optional<game::LTOState> state);
  static void SetPriceText(TextLabel* label, const game::IAPComponent* iap, Engine::Node* container);
  // In steps of 5, halves to even; 50 (logged) when either product is missing.
  static std::int32_t GetPercentOff(const game::IAPComponent* iap, const game::IAPComponent* normalIap);
  void SetIsEnabled(bool isEnabled);
  void UpdateTimeRemaining();

  Engine::Ref<TextLabel> Price;
  Engine::Ref<TextLabel> PriceSubText;
  Engine::Ref<TextLabel> NormalPrice;
  Engine::Ref<TextLabel> DiscountText;
  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<Engine::Node> NormalPriceContainer;
  std::vector<Engine::Ref<Engine::Node>> EnabledObjects;
  std::vector<Engine::Ref<Engine::Node>> DisabledObjects;
  Engine::Ref<Engine::Button> purchaseButton;
  Engine::Ref<TextLabel> TimeRemainingLabel;

 protected:
  void OnUpdate() override;

 private:
  float lastTick_ = 0;
  std::optional<game::LTOState> state_;
  ClickHandler onClick_;
  const game::EntityTemplate* product_ = nullptr;
};

}  // namespace Vevidu::Game
