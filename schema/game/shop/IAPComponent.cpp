#include "schema/game/shop/IAPComponent.h"

#include <charconv>

#include "common/text/CultureInfo.h"

namespace game {
namespace {

// A float as a decimal amount: rounded to the seven significant digits that
// single precision carries, so 4.99f gives 4.99 and not 4.98999977.
double ToDecimal(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
  double decimal = 0;
  std::from_chars(text, written.ptr, decimal);
  return decimal;
}

}  // namespace

IAPStoreFields DoDefaultAssignment(const IAPComponent& iap, const std::string& etName) {
  // The list price is divided in single precision, as the store layer has always priced it.
  const float dollars = static_cast<float>(iap.msrp_pennies()) / 100.0f;
  IAPStoreFields fields;
  fields.LocalizedPrice = "$" + Vevidu::Common::CultureInfo::CurrentCulture().FormatFixed(dollars, 2);
  fields.LocalCurrency = "USD";
  fields.LocalizedPriceRaw = ToDecimal(dollars);
  fields.NativeProductId = etName;
  fields.NativeDuration = iap.subscription_duration_days();
  fields.NativePromotionDuration = iap.free_promotion_duration_days();
  return fields;
}

}  // namespace game
