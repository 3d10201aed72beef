/*
 * Declares an analytics back end that overrides every call of the interface except Update, because
 * its work is finished inside each call and nothing waits to be sent later. Its only growing state
 * is the list of event lines, which Count fills and RecentEntries exposes for reading.
 */
#pragma once

#include <deque>
#include <string>

#include "features/analytics/IAnalyticsProvider.h"

namespace Vevidu::Game {

// A log-only back end: writes each call as a readable log line and keeps the
// newest 200 event lines in memory. Nothing in the game adds it; a build may.
// Tokens are never written.
class ConsoleAnalyticsProvider : public IAnalyticsProvider {
 public:
  // The limit counts lines, not bytes, so long property lists still make for larger entries.
  static constexpr std::size_t MaxRecentEntries = 200;

  void Init(AnalyticsManager& manager) override;
  void Count(const std::string& action, AnalyticsProperties& properties) override;
  void SetUserId(std::int64_t id) override;
  void SetAttribution(const std::string& adgroup, const std::string& adid, const std::string& campaign,
                      const std::string& creative, const std::string& network, const std::string& clickLabel,
                      const std::string& trackerName, const std::string& trackerToken) override;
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
  void SetPlayerProperty(const std::string& key, const std::any& value) override;
  void LogAdBar(const std::string& source) override;
  void OnPause() override;
  void OnResume() override;
  void LogDAU() override;
  void LogInstall() override;
  void LogKestrowExperiments(const Assignments& assignments) override;

  // Oldest first.
  const std::deque<std::string>& RecentEntries() const { return recentEntries_; }

 private:
  // Not owned, and null until Init has run.
  AnalyticsManager* manager_ = nullptr;
  // A deque suits adding at the back and dropping at the front. RecentEntries hands out a
  // reference to this very object, so a caller sees later events appear in it, must copy it to
  // keep a snapshot, and must not hold iterators across a Count.
  std::deque<std::string> recentEntries_;
};

}  // namespace Vevidu::Game
