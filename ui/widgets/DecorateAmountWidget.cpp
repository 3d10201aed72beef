/*
 * Overrides two hooks of PlayerAmountWidget: the label is the one wired in the asset, and the
 * amount is read from the player anew on each call.
 */
#include "ui/widgets/DecorateAmountWidget.h"

#include "common/hub/GameTime.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

TextLabel* DecorateAmountWidget::AmountLabel() const { return amountLabel.Get(); }

std::int32_t DecorateAmountWidget::Amount(Player& player) const {
  return player.GetResourceValue(KnownETs::ResourceDecorate, GameTime::Now(), true);
}

}  // namespace Vevidu::Game
