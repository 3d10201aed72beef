/*
 * Gives the purchasing enums their text names and writes a price in micros as decimal text. The
 * names appear in what the store's callers read, while the price text takes its number of digits
 * from ICU by currency code. The arithmetic stays in integers, so no binary fraction can shift a
 * digit.
 */
#include "platform/store/PurchasingTypes.h"

#include <unicode/ucurr.h>

#include <cstdlib>

namespace Platform::Store {
namespace {

// The currency's digits after the point, as ICU knows them (0 for JPY).
int MinorDigits(const std::string& currency) {
  // Widening byte by byte suits ISO 4217 codes, which are plain ASCII letters. If ICU reports an
  // error, two digits are assumed.
  std::u16string code(currency.begin(), currency.end());
  UErrorCode status = U_ZERO_ERROR;
  const int digits = ucurr_getDefaultFractionDigits(code.c_str(), &status);
  return U_SUCCESS(status) ? digits : 2;
}

}  // namespace

std::string_view Name(ProductType type) { return type == ProductType::Subscription ? "Subscription" : "Consumable"; }

std::string_view Name(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached just for a value outside the enumerators. With no default case, a compiler can still
  // warn when a new enumerator is left out above.
  return "PurchasingUnavailable";
}

std::string_view Name(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string ProductMetadata::LocalizedPriceDecimal() const {
  const int digits = MinorDigits(isoCurrencyCode);
  // Micros per smallest printed unit: two digits give 10,000 and none gives 1,000,000. So
  // 4,990,000 becomes 499 units, and 2,995,000 rounds up to 300, printed as 3.00.
  std::int64_t scale = 1'000'000;
  for (int i = 0; i < digits; ++i) scale /= 10;
  // Rounded half away from zero to the currency's digits.
  const std::int64_t units = (std::llabs(priceMicros) + scale / 2) / scale;
  std::string text = priceMicros < 0 ? "-" : "";
  if (digits == 0) return text + std::to_string(units);
  const std::int64_t unit = 1'000'000 / scale;
  std::string fraction = std::to_string(units % unit);
  // Restores leading zeros lost by to_string: 4,050,000 gives 405 units, a remainder of 5, and so
  // 4.05.
  fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
  return text + std::to_string(units / unit) + "." + fraction;
}

}  // namespace Platform::Store
