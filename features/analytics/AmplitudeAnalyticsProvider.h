#pragma once

#include <string>

#include "features/analytics/IAnalyticsProvider.h"

namespace Platform::Analytics {
class AmplitudeClient;
}

namespace Vevidu::Game {

// The product-analytics back end: events, revenue, the user id, typed user
// properties and the experiment list, over the SDK's client. The API key
// comes from the build's settings and goes to the SDK only.
class AmplitudeAnalyticsProvider : public IAnalyticsProvider {
 public:
  AmplitudeAnalyticsProvider(Platform::Analytics::AmplitudeClient& client, std::string apiKey);

  void Init(AnalyticsManager& manager) override;
  void Count(const std::string& action, AnalyticsProperties& properties) override;
  void SetUserId(std::int64_t id) override;
  void SetAttribution(const std::string& adgroup, const std::string& adid, const std::string& campaign,
                      const std::string& creative, const std::string& network, const std::string& clickLabel,
                      const std::string& trackerName, const std::string& trackerToken) override;
  void LogRevenue(const std::string& productId, double amount, std::int32_t quantity) override;
  void LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics, IAnalyticsSampler& sampler) override;
  void SetPlayerProperty(const std::string& key, const std::any& value) override;
  void LogKestrowExperiments(const Assignments& assignments) override;

 private:
  Platform::Analytics::AmplitudeClient& client_;
  std::string apiKey_;
  AnalyticsManager* manager_ = nullptr;
};

}  // namespace Vevidu::Game
