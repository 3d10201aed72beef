#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/player/tuning_resources.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// A price request reached an option whose pricing rule is not the linear one.
class UnsupportedConversionTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The linear price of `amount` units: the larger of the floor and the product
// multiplier x amount rounded down, both in single precision. The first
// quantity tier (list order) whose bound covers the amount supplies multiplier
// and floor instead of the option's own.
std::int32_t GetLinearConversionPrice(const ResourceConversionStrategy& option, std::int32_t amount);

// Of the discounts whose requirements pass, the largest, the earliest listed
// among equals; null when none passes.
const ResourceConversionDiscount* GetBestDiscount(const ResourceConversionStrategy& option,
                                                  const RequirementCheck& requirements);

// What the discount takes off a price: the fraction times the price in single
// precision, rounded with halves to even (0.25 of 10 is 2, of 14 is 4).
std::int32_t GetDiscountAmount(const ResourceConversionDiscount& discount, std::int32_t price);

// The winning option of a price request with its price.
struct ResourceConversionQuote {
  const ResourceConversionStrategy* option = nullptr;
  std::int32_t price = 0;                                // after the discount
  std::int32_t price_before_discount = 0;                // equal to `price` without a discount
  const ResourceConversionDiscount* discount = nullptr;  // null when none applied
};

// Prices `amount` units in the paying currency: among the options, in list
// order, that name the currency and whose requirements pass, the lowest final
// price wins, the first listed among equals. Nothing when no option takes
// part. An option of any rule but the linear one among them throws
// UnsupportedConversionTypeError ("Unsupported conversion type " and the
// type's name).
std::optional<ResourceConversionQuote> QuoteResourceConversion(
    const google::protobuf::RepeatedPtrField<ResourceConversionStrategy>& options, std::int32_t payingEtid,
    std::int32_t amount, const RequirementCheck& requirements);

}  // namespace game
