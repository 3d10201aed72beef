#pragma once

#include <cstdint>
#include <string>

namespace Platform::Store {

// Price texts as the device shows them, formatted by ICU for a locale
// ("de-DE") in a currency ("EUR"); the currency's own digits after the point.
class PriceFormatter {
 public:
  // Faults (std::invalid_argument) on a currency or locale ICU refuses.
  static std::string Format(std::int64_t priceMicros, const std::string& currency, const std::string& locale);
};

}  // namespace Platform::Store
