#include "content/LimitedTimeOfferComponent.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "common/text/CultureInfo.h"
#include "content/ET.h"

namespace game {
namespace {

// The store fields of the product template `etid`; null when the template, its
// `iap` component or its fields are missing.
const IAPStoreFields* StoreFieldsOf(std::int32_t etid, const IAPStoreFieldsTable& storeFields) {
  const EntityTemplate* et = Vevidu::Game::ET::Get(etid);
  if (et == nullptr || !et->components().has_iap()) return nullptr;
  return storeFields.Find(et->components().iap());
}

bool IsNumberCharacter(UChar32 c) { return c == ',' || c == '.' || u_isdigit(c); }

struct Run {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

// The first run of decimal digits of any script, commas and points, in bytes.
std::optional<Run> FirstNumberRun(const std::string& text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::optional<Run> run;
  for (std::int32_t offset = 0; offset < length;) {
    const std::int32_t start = offset;
    UChar32 c = 0;
    U8_NEXT(bytes, offset, length, c);
    if (IsNumberCharacter(c)) {
      if (!run) run = Run{start, offset};
      run->end = offset;
    } else if (run) {
      break;
    }
  }
  return run;
}

std::string FormatPrice(double price) {
  const auto& culture = Vevidu::Common::CultureInfo::CurrentCulture();
  return culture.FormatFixed(price, price == std::floor(price) ? 0 : 2);
}

// The percentage as the decimal it was authored as: widening the stored single
// precision value directly would turn 0.2 into 0.20000000298.
double ExactPercentage(float percentage) {
  const std::string shortest = fmt::format("{}", percentage);
  double exact = percentage;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), exact);
  return exact;
}

}  // namespace

std::string GetOriginalValueString(const LimitedTimeOfferComponent& offer, const IAPStoreFieldsTable& storeFields) {
  if (offer.normal_iap_entity_template_id() > 0) {
    const IAPStoreFields* normal = StoreFieldsOf(offer.normal_iap_entity_template_id(), storeFields);
    return normal == nullptr ? "" : normal->LocalizedPrice;
  }
  const double discount = ExactPercentage(offer.real_discount_percentage());
  // At 1 or more no finite (or positive) undiscounted price exists.
  if (discount <= 0 || discount >= 1) return "";
  const IAPStoreFields* product = StoreFieldsOf(offer.iap_entity_template_id(), storeFields);
  if (product == nullptr) return "";
  const std::optional<Run> number = FirstNumberRun(product->LocalizedPrice);
  if (!number) return "";
  // The tolerance keeps binary noise ($4.00 at 20% off is 5.000...1) from
  // rounding up to the next whole unit.
  const double undiscounted = std::ceil(product->LocalizedPriceRaw / (1 - discount) - 1e-9);
  std::string text = product->LocalizedPrice;
  text.replace(static_cast<std::size_t>(number->begin), static_cast<std::size_t>(number->end - number->begin),
               FormatPrice(undiscounted));
  return text;
}

}  // namespace game
