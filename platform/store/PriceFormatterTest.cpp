#include "platform/store/PriceFormatter.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/store/PurchasingTypes.h"

namespace Platform::Store {
namespace {

TEST(PriceFormatterTest, FormatsForTheLocaleInTheStorefrontsCurrency) {
  // Pinned as Debian 12's ICU writes them: a no-break space before the euro
  // sign and the full-width yen sign in Japanese.
  struct Case {
    const char* locale;
    const char* currency;
    std::int64_t micros;
    const char* text;
    const char* decimal;
  };
  const Case cases[] = {
      {"en-US", "USD", 4'990'000, "$4.99", "4.99"},
      {"de-DE", "EUR", 4'990'000, "4,99\u00A0\u20AC", "4.99"},
      {"ja-JP", "JPY", 600'000'000, "\uFFE5600", "600"},
      {"en-US", "USD", 1'234'560'000, "$1,234.56", "1234.56"},
      {"de-DE", "EUR", 1'234'560'000, "1.234,56\u00A0\u20AC", "1234.56"},
      {"en-US", "JPY", 600'000'000, "\u00A5600", "600"},
      {"en-US", "USD", 0, "$0.00", "0.00"},
      // A price in micros finer than cents rounds to the currency's digits.
      {"en-US", "USD", 4'995'000, "$5.00", "5.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PriceFormatter::Format(c.micros, c.currency, c.locale), c.text) << c.locale << " " << c.currency;
    ProductMetadata price{"", "", c.currency, c.micros};
    EXPECT_EQ(price.LocalizedPriceDecimal(), c.decimal) << c.locale << " " << c.currency;
  }
}

TEST(PriceFormatterTest, RefusesACurrencyThatIsNotOne) {
  for (const char* currency : {"", "EU", "EURO"}) {
    EXPECT_THROW(PriceFormatter::Format(1'000'000, currency, "en-US"), std::invalid_argument) << currency;
  }
}

}  // namespace
}  // namespace Platform::Store
