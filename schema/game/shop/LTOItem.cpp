#include "schema/game/shop/LTOItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LTOItem"); }

constexpr std::int32_t FallbackPercentOff = 50;

}  // namespace

bool IsPurchased(const LTOItem& item, const LTOState* state) {
  if (state == nullptr) return false;
  const auto& purchased = state->purchased_etids();
  return std::find(purchased.begin(), purchased.end(), item.iap_entity_template_id()) != purchased.end();
}

std::int32_t GetDiscountPercentOff(const LTOItem& item, const IAPComponent* offerIap, const IAPComponent* normalIap) {
  if (item.discount_percent_off() != 0) return item.discount_percent_off();
  // A regular price of 0 would divide by zero; it is as unusable as a missing template.
  if (offerIap == nullptr || normalIap == nullptr || normalIap->msrp_pennies() <= 0) {
    Log().Error("Can't calculate % off, one or both IAPs are null, returning 50%");
    return FallbackPercentOff;
  }
  const double share = 1.0 - static_cast<double>(offerIap->msrp_pennies()) / normalIap->msrp_pennies();
  // rint rounds halves to even under the default rounding mode.
  return static_cast<std::int32_t>(std::rint(share * 20)) * 5;
}

}  // namespace game
