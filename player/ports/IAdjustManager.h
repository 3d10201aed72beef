#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game {

// The attribution service's manager, as far as the player model reaches it.
// Event tokens (six lowercase letters and digits each) are issued by the
// attribution service and come from its configuration. The analytics
// subsystem implements it.
class IAdjustManager {
 public:
  virtual ~IAdjustManager() = default;
  // The network and campaign of the latest attribution; empty when unknown.
  virtual std::string InstallNetwork() const = 0;
  virtual std::string InstallCampaign() const = 0;

  virtual void LogSubscriptionRevenue(double amount, const std::string& currency) = 0;
  // The purchase revenue event, with the store's local price and transaction.
  // Until the analytics subsystem reports it, nothing is sent.
  virtual void LogPurchase(double /*amount*/, const std::string& /*currency*/, const std::string& /*transactionId*/) {}
  // The events of a subscription's start, without and with a free trial;
  // empty until the analytics subsystem configures them.
  virtual std::string SubscriptionStartToken() const { return {}; }
  virtual std::string SubscriptionTrialStartToken() const { return {}; }
  // The shop being shown; empty: not reported.
  virtual std::string ShopShownToken() const { return {}; }
  // The starter bundle was offered; empty: not reported.
  virtual std::string StarterBundleOfferedToken() const { return {}; }
  // The subscription's plans were offered; empty: not reported.
  virtual std::string SubscriptionOfferShownToken() const { return {}; }
  virtual void LogAdsRevenue(double amount, const std::string& currency) = 0;
  // Tracks one attribution event by its token, without parameters.
  virtual void LogEvent(const std::string& eventToken) = 0;
  // Reports a completed match (and the one-time milestones of the player's
  // games played).
  virtual void LogMatchComplete() = 0;
  // Reports an opened turn-progress chest of that type ("wood", "silver",
  // "gold"). Until the analytics subsystem reports it, nothing is sent.
  virtual void FireTurnChestUAStat(const std::string& /*chestType*/) {}

  // One per half dollar of ad revenue.
  virtual std::string AdRevMilestoneToken() const = 0;
  // The first earned rewarded video.
  virtual std::string FirstRewardedAdToken() const = 0;
  // Every earned rewarded video.
  virtual std::string RewardedAdToken() const = 0;
  // The home tab's login days: each reported day, every fifth one, and the
  // milestone days 50, 60, 100 and 150 (another day has none). Empty: not reported.
  virtual std::string LoginDayToken() const { return {}; }
  virtual std::string FifthLoginDayToken() const { return {}; }
  virtual std::string LoginMilestoneToken(std::int32_t /*loginDays*/) const { return {}; }
};

}  // namespace Vevidu::Game
