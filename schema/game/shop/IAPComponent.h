#pragma once

#include <cstdint>
#include <string>

#include "game/shop/content_offers.pb.h"
#include "schema/game/templates/SideRecords.h"

namespace game {

// The run-time store fields of a store product, beside its content record:
// empty and 0 until the store layer's catalogue set-up assigns the defaults,
// then overwritten with what the app store answers for products it knows.
struct IAPStoreFields {
  // The price text to show, currency symbol and number as the store formats them.
  std::string LocalizedPrice;
  // The currency code of that price.
  std::string LocalCurrency;
  // The same price in that currency's units: a decimal amount, held as the nearest double.
  double LocalizedPriceRaw = 0;
  std::string NativeProductId;
  // Days of one subscription period, as the purchase flow uses them.
  std::int32_t NativeDuration = 0;
  // Free trial days, as the purchase flow and the subscription dialogs use them.
  std::int32_t NativePromotionDuration = 0;
};

// The store fields of every product template, owned by the store layer; every
// reader of a cached template sees the same fields.
using IAPStoreFieldsTable = SideRecords<IAPComponent, IAPStoreFields>;

// The defaults taken from the content before the store answers: the list
// price in US dollars ("$" and two decimals in the current culture's number
// format), "USD", the template's name as product id and the content's durations.
IAPStoreFields DoDefaultAssignment(const IAPComponent& iap, const std::string& etName);

}  // namespace game
