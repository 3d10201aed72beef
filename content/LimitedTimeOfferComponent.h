#pragma once

#include <string>

#include "game/shop/content_offers.pb.h"
#include "schema/game/shop/IAPComponent.h"

namespace game {

// The offer's price before the discount, as display text; empty when the offer
// has none (the offer dialog then hides its line). With a normal product named,
// that product's store price text unchanged; otherwise the offer's own product
// price divided by (1 - `real_discount_percentage`), rounded up to a whole
// number and put in place of the number in that product's price text. Products
// are looked up through the current player; their prices are the store fields
// in `storeFields`. Empty also when a product, its store price or the number in
// its text is missing, and for a percentage of 1 or more.
std::string GetOriginalValueString(const LimitedTimeOfferComponent& offer, const IAPStoreFieldsTable& storeFields);

}  // namespace game
