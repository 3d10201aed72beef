// The player model's entry points to resource conversion.
#include "player/Player.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "player/rules/ResourceConversionManager.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

// Pricing cannot go on without the manager, so its absence throws instead of passing for "no
// offer".
ResourceConversionManager& Conversion() {
  ResourceConversionManager* conversion = ServiceLocator::ResourceConversion();
  if (conversion == nullptr) throw std::logic_error("No resource conversion manager to price an offer with");
  return *conversion;
}

}  // namespace

std::optional<ResourceConversionOffer> Player::GetResourceOffer(std::int32_t resourceDesired,
                                                                std::int32_t amountDesired,
                                                                const Common::DateTime& time,
                                                                std::int32_t currencyToUse) {
  // The manager takes the currency before the time, the reverse of this method's own order.
  return Conversion().GetResourcePrice(*this, resourceDesired, amountDesired, currencyToUse, time);
}

// Prices the resource in premium currency and keeps only the amount. With no offer the result is
// 0, so a caller that must tell "no offer" from a price of 0 should use GetResourceOffer.
std::int32_t Player::GetPremiumPrice(std::int32_t resourceDesired, std::int32_t amountDesired, Common::DateTime time) {
  const auto offer = GetResourceOffer(resourceDesired, amountDesired, time, KnownETs::PremiumCurrency);
  return offer ? offer->CurrencyToPayAmount : 0;
}

}  // namespace Vevidu::Game
