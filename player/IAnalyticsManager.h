#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game {

// The analytics manager, as far as the player model reaches it beyond event
// counts (IStats): revenue records. The analytics subsystem implements it.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  // Refreshes the user properties, then hands the revenue to every provider.
  virtual void LogRevenue(const std::string& productId, double amount, std::int32_t quantity) = 0;
};

}  // namespace Vevidu::Game
