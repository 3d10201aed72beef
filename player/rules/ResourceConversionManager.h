#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "content/ResourceConversionOffer.h"

namespace Vevidu::Game {

class Player;

// Prices an amount of one resource in another for one player at one time, by
// the conversion options of the desired resource's template: among the
// options in the paying resource whose requirements pass, each is priced by
// its tier, floor and best discount, and the cheapest wins (the first listed
// among equals). Keeps no state; one lives in the service locator. Main
// thread only.
class ResourceConversionManager {
 public:
  // None, after an error log, for a negative amount, a missing or
  // non-resource template, a purchase that would pass the desired resource's
  // maximum, or no option in that currency whose requirements pass. An option
  // whose pricing rule is not the linear one throws
  // game::UnsupportedConversionTypeError to the caller.
  std::optional<ResourceConversionOffer> GetResourcePrice(Player& player, std::int32_t currencyDesiredEtid,
                                                          std::int32_t currencyDesiredAmount,
                                                          std::int32_t currencyToPayEtid, Common::DateTime currentTime);

  // Carries an offer out: the desired amount is credited, the price charged,
  // then the applied discount's own costs, which may fail to be charged
  // without undoing the purchase. Checks nothing: the offer must have been made
  // for this player a moment before (the conversion command checks it).
  static void ExecuteOffer(const ResourceConversionOffer& offer, Player& player, Common::DateTime currTime,
                           const std::string& source);
};

}  // namespace Vevidu::Game
