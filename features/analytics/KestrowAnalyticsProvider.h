#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "features/analytics/IAnalyticsProvider.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Game {

// The maker's own back end. The daily-active and install markers, ad
// impressions by type, purchases and subscription starts wait in memory and
// go together as one "StatsBatch" post the frame after something was queued
// (or on pause); every paid ad impression goes at once as "AdImpressionMax".
// Nothing is batched until both session tokens are set and the settings
// enabled it; purchases and subscription starts reported while disabled are
// dropped. The ad-impression queue is bounded: past the bound the oldest goes
// and the drop is counted. Each flush empties what it sends; posts are fire
// and forget. The session tokens go into bodies only, never into a log.
class KestrowAnalyticsProvider : public IAnalyticsProvider {
 public:
  static constexpr std::int32_t FlushQueueSize = 50;
  // Seconds of engine real time after which waiting counters are sent.
  static constexpr double FlushRate = 60.0;
  // About a day of ads for a heavy player; more means the provider has been unable to send for long.
  static constexpr std::size_t MaxQueuedAdImpressions = 500;

  struct Settings {
    // The maker's services host + "/Analytics"; empty posts nothing.
    std::string ServiceUrl;
    std::int64_t AppId = 0;
    // Seconds since start-up; the engine clock's real time unless a test gives its own.
    std::function<double()> Now;
  };

  struct AdImpressionRequest {
    std::string AdType;  // "rv", "interstitial" or "adbar"
    std::string Source;
  };
  struct IAPStatRequest {
    std::string PackageName;
    std::int32_t MSRPPennies = 0;
  };
  struct SubscriptionStatRequest {
    std::string PackageName;
    std::int32_t MSRPPennies = 0;
    std::int32_t FreeDays = 0;
    std::int32_t DurationDays = 0;
  };
  // No operation makes one: counters never reach this back end.
  struct CountRequest {
    std::string Counter, Kingdom, Phylum, Clazz, Order, Family;
    float SampleRate = 0;
    float Value = 0;
  };

  KestrowAnalyticsProvider(Settings settings, const Common::HttpRequestManager& requests);

  // Dollars to hundredths, rounded to the nearest: 0.29 gives 29, not 28.
  static std::int32_t ToPennies(double amount);

  void Init(AnalyticsManager& manager) override;
  void Count(const std::string& action, AnalyticsProperties& properties) override;
  void LogRevenue(const std::string& productId, double amount, std::int32_t quantity) override;
  void LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies, std::int32_t durationDays,
                            std::int32_t freeDays) override;
  void LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics, IAnalyticsSampler& sampler) override;
  void LogAdImpression(const std::string& source, const std::string& adUnitId, const std::string& adNetworkName,
                       const std::string& country, const std::string& adNetworkPlacement, const std::string& placement,
                       const std::string& creativeIdentifier, double revenue, const std::string& segmentName,
                       const std::string& currency) override;
  void SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) override;
  void LogRewardedVideo(const std::string& source) override;
  void LogInterstitial(const std::string& source) override;
  void LogAdBar(const std::string& source) override;
  void Update() override;
  void OnPause() override;
  void LogDAU() override;
  void LogInstall() override;

  bool Enabled() const { return enabled_; }
  std::size_t QueuedAdImpressions() const { return adImpressions_.size(); }
  // Ad impressions dropped from the full queue since start.
  std::int64_t DroppedAdImpressions() const { return droppedAdImpressions_; }

 private:
  void QueueAdImpression(const std::string& adType, const std::string& source);
  void PumpQueue(bool force);
  void FlushQueue();
  // The six keys every body starts with; the tokens are read when sent.
  nlohmann::ordered_json Header() const;
  void Post(const char* action, const nlohmann::ordered_json& body) const;

  Settings settings_;
  const Common::HttpRequestManager& requests_;
  std::string userAccountToken_;
  std::string gameAccountToken_;
  bool pendingDAU_ = false;
  bool pendingInstall_ = false;
  std::vector<AdImpressionRequest> adImpressions_;
  std::vector<CountRequest> counters_;
  std::vector<IAPStatRequest> iaps_;
  std::vector<SubscriptionStatRequest> subs_;
  double lastFlushTime_ = 0;
  std::int64_t droppedAdImpressions_ = 0;
  std::int64_t droppedSinceLastFlush_ = 0;
  bool enabled_ = false;
  bool shouldLogCounters_ = false;
  bool shouldLogDAU_ = true;
  bool shouldLogInstalls_ = true;
  bool shouldLogAdImpressions_ = true;
};

}  // namespace Vevidu::Game
