#pragma once

#include <cstdint>

#include "game/shop/content_offers.pb.h"
#include "game/shop/player_offers.pb.h"
#include "game/shop/tuning_offers.pb.h"

namespace game {

// Whether the package was bought in the offer's current run: its IAP
// template is among the state's purchased templates. Nothing is bought without a state.
bool IsPurchased(const LTOItem& item, const LTOState* state);

// The percent shown in the package's discount text: `discount_percent_off`
// when set; otherwise (1 - offer price / regular price) x 20 to the nearest
// whole number (halves to even), times 5, from the two IAP templates' list
// prices. 50, with an error logged, when either template is missing or the
// regular price is not positive.
std::int32_t GetDiscountPercentOff(const LTOItem& item, const IAPComponent* offerIap, const IAPComponent* normalIap);

}  // namespace game
