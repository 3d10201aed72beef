#pragma once

#include <cstdint>

#include "game/player/tuning_resources.pb.h"

namespace Vevidu::Game {

// A priced amount of one resource in another, for one player at one time: what
// the amount costs, which discount applied and whether the player can pay. Its
// values hold only for the moment it was priced.
struct ResourceConversionOffer {
  std::int32_t CurrencyDesiredEtid = 0;
  std::int32_t CurrencyDesiredAmount = 0;
  std::int32_t CurrencyToPayEtid = 0;
  std::int32_t CurrencyToPayAmount = 0;
  // The content's discount record that applied; null when none did.
  const game::ResourceConversionDiscount* Discount = nullptr;
  // 0 when no discount applied.
  std::int32_t CurrencyToPayAmountWithoutDiscount = 0;
  bool Completeable = false;
  // The player's amount of the paying resource minus the price.
  std::int32_t NetExtra = 0;

  bool IsDiscounted() const { return Discount != nullptr; }
};

}  // namespace Vevidu::Game
