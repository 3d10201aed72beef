/*
 * Gives the base widget its label and its number, reading the coins anew at each call.
 */
#include "ui/widgets/CoinAmountWidget.h"

#include "common/hub/GameTime.h"
#include "player/Player.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

TextLabel* CoinAmountWidget::AmountLabel() const { return coinAmountLabel.Get(); }

std::int32_t CoinAmountWidget::Amount(Player& player) const { return player.GetCoins(GameTime::Now()); }

}  // namespace Vevidu::Game
