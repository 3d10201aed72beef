#pragma once

#include <cstdint>
#include <string>

#include "player/ports/IStats.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class GrantContext;

// The analytics manager, as far as the player model and the match play reach
// it beyond event counts (IStats). The analytics subsystem implements it.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  // A change of 0 or of a resource it does not track counts nothing;
  // otherwise an earned or spent event with the context's properties, the
  // template's name ("expiring_" before it for expiring units), the context's
  // type name, the absolute change and the new value.
  virtual void LogResourceChanged(std::int32_t entityTemplateId, std::int32_t newVal, std::int32_t delta,
                                  const GrantContext& grantContext, bool isExpiring) = 0;
  // Refreshes the user properties, then hands the revenue to every provider.
  virtual void LogRevenue(const std::string& productId, double amount, std::int32_t quantity) = 0;
  // Refreshes the user properties, then hands the subscription's start to every provider.
  virtual void LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies, std::int32_t durationDays,
                                    std::int32_t freeDays) = 0;
  // The analytics properties of a match: its mode, the kind of opponent
  // ("practice", "bot", "friend" or "random"), its id and source, its status
  // and further facts.
  virtual StatsProperties GetMatchProperties(const Services::Social::Match& match) = 0;
};

}  // namespace Vevidu::Game
