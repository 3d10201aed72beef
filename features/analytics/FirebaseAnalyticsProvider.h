#pragma once

#include <string>

#include "features/analytics/IAnalyticsProvider.h"

namespace Platform::AppPlatform {
class FirebaseAnalyticsProvider;
}

namespace Vevidu::Game {

// The app-platform back end: events with parameters, text user properties
// and the paid ad impressions, over the app platform's analytics. Event
// names are made safe for it ("-" becomes "_", other characters but ASCII
// letters, digits and "_" are dropped).
class FirebaseAnalyticsProvider : public IAnalyticsProvider {
 public:
  explicit FirebaseAnalyticsProvider(Platform::AppPlatform::FirebaseAnalyticsProvider& sdk);

  static std::string FormatEventName(const std::string& name);

  void Init(AnalyticsManager& manager) override;
  void Count(const std::string& action, AnalyticsProperties& properties) override;
  void SetUserId(std::int64_t id) override;
  void SetAttribution(const std::string& adgroup, const std::string& adid, const std::string& campaign,
                      const std::string& creative, const std::string& network, const std::string& clickLabel,
                      const std::string& trackerName, const std::string& trackerToken) override;
  void LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics, IAnalyticsSampler& sampler) override;
  void LogAdImpression(const std::string& source, const std::string& adUnitId, const std::string& adNetworkName,
                       const std::string& country, const std::string& adNetworkPlacement, const std::string& placement,
                       const std::string& creativeIdentifier, double revenue, const std::string& segmentName,
                       const std::string& currency) override;
  void SetPlayerProperty(const std::string& key, const std::any& value) override;

 private:
  Platform::AppPlatform::FirebaseAnalyticsProvider& sdk_;
  AnalyticsManager* manager_ = nullptr;
};

}  // namespace Vevidu::Game
