/*
 * Writes a fixed count of 4 for the skip-its offer, so settling a sale twice changes nothing more.
 */
#include "features/store/shop/SkipItsOfferSale.h"

#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

void SkipItsOfferSale::SettleSale(Player& player, std::int32_t productEtid) {
  if (productEtid != KnownETs::IapSkipItsOffer) return;
  player.SetCounter(CounterKey, BoughtCounter);
}

}  // namespace Vevidu::Game
