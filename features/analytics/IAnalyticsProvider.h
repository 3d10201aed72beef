#pragma once

#include <any>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "features/analytics/AnalyticsProperties.h"

namespace Vevidu::Game {

class AnalyticsManager;
class IAnalyticsSampler;

// One analytics back end. The manager has refreshed the user properties,
// cleaned the properties and asked the sampler before it calls in; a back
// end leaves empty what its service has no use for.
class IAnalyticsProvider {
 public:
  using Assignments = std::vector<std::pair<std::string, std::int32_t>>;

  virtual ~IAnalyticsProvider() = default;
  virtual void Init(AnalyticsManager& /*manager*/) {}
  // The same dictionary object reaches every back end.
  virtual void Count(const std::string& action, AnalyticsProperties& properties) = 0;
  virtual void SetUserId(std::int64_t /*id*/) {}
  virtual void SetAttribution(const std::string& /*adgroup*/, const std::string& /*adid*/,
                              const std::string& /*campaign*/, const std::string& /*creative*/,
                              const std::string& /*network*/, const std::string& /*clickLabel*/,
                              const std::string& /*trackerName*/, const std::string& /*trackerToken*/) {}
  // In US dollars.
  virtual void LogRevenue(const std::string& /*productId*/, double /*amount*/, std::int32_t /*quantity*/) {}
  virtual void LogSubscriptionBegin(const std::string& /*productId*/, std::int32_t /*msrpPennies*/,
                                    std::int32_t /*durationDays*/, std::int32_t /*freeDays*/) {}
  // Picks the back end's own section of the settings for its sampler.
  virtual void LoadInstrumentationConfiguration(const nlohmann::ordered_json& /*analytics*/,
                                                IAnalyticsSampler& /*sampler*/) {}
  // `source` is the ad format: "INTERSTITIAL", "REWARDED", "BANNER", "MREC" or "APP_OPEN".
  virtual void LogAdImpression(const std::string& /*source*/, const std::string& /*adUnitId*/,
                               const std::string& /*adNetworkName*/, const std::string& /*country*/,
                               const std::string& /*adNetworkPlacement*/, const std::string& /*placement*/,
                               const std::string& /*creativeIdentifier*/, double /*revenue*/,
                               const std::string& /*segmentName*/, const std::string& /*currency*/) {}
  virtual void SetTokens(const std::string& /*userAccountToken*/, const std::string& /*gameAccountToken*/) {}
  virtual void LogRewardedVideo(const std::string& /*source*/) {}
  virtual void LogInterstitial(const std::string& /*source*/) {}
  virtual void SetPlayerProperty(const std::string& /*key*/, const std::any& /*value*/) {}
  virtual void LogAdBar(const std::string& /*source*/) {}
  virtual void Update() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void LogDAU() {}
  virtual void LogInstall() {}
  virtual void LogKestrowExperiments(const Assignments& /*assignments*/) {}
};

}  // namespace Vevidu::Game
