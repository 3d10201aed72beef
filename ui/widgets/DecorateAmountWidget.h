#pragma once

#include "engine/scene/Ref.h"
#include "ui/widgets/PlayerAmountWidget.h"

namespace Vevidu::Game {

// The player's decoration currency at the game time, expiring units included.
class DecorateAmountWidget : public PlayerAmountWidget {
  ENGINE_COMPONENT(DecorateAmountWidget)
  ENGINE_REFS(PlayerAmountWidget, amountLabel)
 public:
  Engine::Ref<TextLabel> amountLabel;

  // The widget's button does nothing.
  void OnClicked() {}

 protected:
  TextLabel* AmountLabel() const override;
  std::int32_t Amount(Player& player) const override;
};

}  // namespace Vevidu::Game
