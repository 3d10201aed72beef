#pragma once

#include "engine/scene/Ref.h"
#include "ui/widgets/PlayerAmountWidget.h"

namespace Vevidu::Game {

// The player's coins (the premium currency) at the game time.
class CoinAmountWidget : public PlayerAmountWidget {
  ENGINE_COMPONENT(CoinAmountWidget)
  ENGINE_REFS(PlayerAmountWidget, coinAmountLabel)
 public:
  Engine::Ref<TextLabel> coinAmountLabel;

 protected:
  TextLabel* AmountLabel() const override;
  std::int32_t Amount(Player& player) const override;
};

}  // namespace Vevidu::Game
