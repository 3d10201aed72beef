#pragma once

#include <cstdint>

namespace Vevidu::Game {

class Player;

// The one-pack skip-its offer's record of its sale: the counter that ends the
// offer for good is set by the sale's own grant command, so a kill after the
// goods can never leave the offer to be sold again.
class SkipItsOfferSale {
 public:
  static constexpr const char* CounterKey = "SkipItsOfferDialog_Counter";
  // Above the count of the offer's last showing: it never shows again.
  static constexpr std::int32_t BoughtCounter = 4;

  // Called by the sale's grant command; any other product changes nothing.
  static void SettleSale(Player& player, std::int32_t productEtid);
};

}  // namespace Vevidu::Game
