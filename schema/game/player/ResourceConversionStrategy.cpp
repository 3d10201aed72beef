/*
 * Prices a purchase of resource units against a list of options and returns the cheapest one that
 * applies. For each option in the right currency whose requirements pass, the linear price comes
 * first, then the best discount is taken off, and the result is compared with the best so far. The
 * quote points into the caller's options, so they must outlive it and stay unchanged while it is
 * used.
 */
#include "schema/game/player/ResourceConversionStrategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "schema/game/templates/TuningMath.h"

namespace game {
namespace {

// Casting NaN or an out-of-range double to an integer is undefined in C++, so NaN becomes 0 and
// values beyond the limits are clamped.
std::int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

// Protobuf returns an empty name for a number the enum does not define; the error text then shows
// the number.
std::string TypeName(ResourceConversionStrategyType type) {
  const std::string& name = ResourceConversionStrategyType_Name(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : name;
}

}  // namespace

std::int32_t GetLinearConversionPrice(const ResourceConversionStrategy& option, std::int32_t amount) {
  float multiplier = option.conversion_multiplier();
  std::int32_t floor = option.conversion_floor();
  // List order decides, not size: a tier with a large bound placed first hides the smaller ones
  // after it. If none covers the amount, the option's own values stay.
  for (const ResourceConversionMultiplierTier& tier : option.multiplier_tiers()) {
    if (tier.max_converted_amount() >= amount) {
      multiplier = tier.conversion_multiplier();
      floor = tier.conversion_floor();
      break;
    }
  }
  const float product = std::floor(multiplier * static_cast<float>(amount));
  // Compared as doubles because a float cannot hold every 32-bit floor exactly.
  return TruncateToInt32(std::max(static_cast<double>(product), static_cast<double>(floor)));
}

const ResourceConversionDiscount* GetBestDiscount(const ResourceConversionStrategy& option,
                                                  const RequirementCheck& requirements) {
  const ResourceConversionDiscount* best = nullptr;
  for (const ResourceConversionDiscount& discount : option.discounts()) {
    // Skipping equal percentages keeps the earliest, and requirements are checked only for a
    // discount that would win.
    if (best != nullptr && discount.discount_percentage() <= best->discount_percentage()) continue;
    if (requirements.Passes(discount.requirements())) best = &discount;
  }
  return best;
}

std::int32_t GetDiscountAmount(const ResourceConversionDiscount& discount, std::int32_t price) {
  return RoundProductHalfToEven(discount.discount_percentage(), price);
}

std::optional<ResourceConversionQuote> QuoteResourceConversion(
    const google::protobuf::RepeatedPtrField<ResourceConversionStrategy>& options, std::int32_t payingEtid,
    std::int32_t amount, const RequirementCheck& requirements) {
  std::optional<ResourceConversionQuote> best;
  for (const ResourceConversionStrategy& option : options) {
    if (option.entity_template_id() != payingEtid || !requirements.Passes(option.requirements())) continue;
    // Checked after the filter, so an option that does not take part cannot cause the error.
    if (option.conversion_type() != LinearResourceConversionStrategy) {
      throw UnsupportedConversionTypeError("Unsupported conversion type " + TypeName(option.conversion_type()));
    }
    ResourceConversionQuote quote;
    quote.option = &option;
    quote.price_before_discount = GetLinearConversionPrice(option, amount);
    quote.discount = GetBestDiscount(option, requirements);
    quote.price = quote.price_before_discount;
    if (quote.discount != nullptr) {
      const std::int64_t off = GetDiscountAmount(*quote.discount, quote.price_before_discount);
      quote.price = TruncateToInt32(static_cast<double>(quote.price_before_discount - off));
    }
    // The strict comparison leaves a tie with the earlier option.
    if (!best.has_value() || quote.price < best->price) best = quote;
  }
  return best;
}

}  // namespace game
