/*
 * Turns a price in micros into display text: the locale and currency become ICU objects, the
 * amount becomes a decimal string, ICU joins them, and a failure on the way throws
 * std::invalid_argument.
 */
#include "platform/store/PriceFormatter.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <stdexcept>

#include "platform/store/PurchasingTypes.h"

namespace Platform::Store {

std::string PriceFormatter::Format(std::int64_t priceMicros, const std::string& currency, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale where = icu::Locale::forLanguageTag(locale, status);
  if (U_FAILURE(status)) throw std::invalid_argument("Unknown locale " + locale);
  const std::u16string code(currency.begin(), currency.end());
  const icu::CurrencyUnit unit(code.c_str(), status);
  // The length is tested beside ICU's status, so an empty code or "EURO" is refused whatever ICU
  // makes of it.
  if (U_FAILURE(status) || currency.size() != 3) throw std::invalid_argument("Unknown currency " + currency);

  ProductMetadata price;
  price.isoCurrencyCode = currency;
  price.priceMicros = priceMicros;
  const std::string decimal = price.LocalizedPriceDecimal();
  const auto formatted = icu::number::NumberFormatter::withLocale(where).unit(unit).formatDecimal(decimal, status);
  std::string text;
  // ICU calls do nothing once status holds a failure, so the check below covers both formatting
  // and text.
  formatted.toString(status).toUTF8String(text);
  if (U_FAILURE(status)) throw std::invalid_argument("Cannot format the price " + decimal + " " + currency);
  return text;
}

}  // namespace Platform::Store
