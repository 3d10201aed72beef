#pragma once

#include <cstdint>

#include "game/player/player_resources.pb.h"
#include "game/shop/tuning_offers.pb.h"

namespace game {

// A fill adds its amount, or the bank's `amount_per_fill` when it is 0,
// without a cap (short of the int32 limit).
void FillPiggyBank(PiggyBankState& bank, const PiggyBankComponent& tuning, std::int32_t amount);

}  // namespace game
