#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "content/StatsUserProp.h"
#include "features/analytics/AnalyticsProperties.h"
#include "features/analytics/IAnalyticsProvider.h"
#include "features/analytics/IAnalyticsSampler.h"
#include "features/analytics/KestrowAnalyticsProvider.h"
#include "player/ports/IAnalyticsManager.h"
#include "player/ports/IStats.h"

namespace Platform::AppPlatform {
class FirebaseAnalyticsProvider;
}

namespace Vevidu::Services::Social {
class EventInstance;
class EventLeaderboard;
class EventState;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Common {
class DateTime;
}

namespace Vevidu::Game {

class ComplianceManager;
class Player;

// The one analytics manager of the process: keeps the ordered list of back
// ends, each with its sampler, and fans every event and marker out to them.
// Before each event it refreshes the user properties on every back end,
// derives `primary_source`, culls values of types no back end takes (with a
// log line), and offers the event to each back end whose sampler lets it
// through, with the rate as `sample`. Errors of samplers and back ends are
// not caught. Main thread only.
class AnalyticsManager : public IStats, public IAnalyticsManager {
 public:
  struct Settings {
    bool IsReleaseBuild = true;
    // The product-analytics back end's key; never written to a log.
    std::string ProductAnalyticsApiKey;
    // Where the maker's back end posts; without a URL it posts nothing.
    KestrowAnalyticsProvider::Settings Maker;
    // The build shows ads at all.
    bool AreAdsEnabled = true;
    // The environment record's framework version; none without a record.
    std::optional<std::string> FrameworkVersion;
  };

  static constexpr std::int32_t CoinsEtid = 105191;
  static constexpr std::int32_t ScoreCurrencyEtid = 111967;

  explicit AnalyticsManager(Settings settings);
  ~AnalyticsManager() override;
  AnalyticsManager(const AnalyticsManager&) = delete;
  AnalyticsManager& operator=(const AnalyticsManager&) = delete;

  // The manager the shell installed, or null.
  static AnalyticsManager* Installed();

  // Whether ads run: the service's switch, known only after the manager is made.
  bool AreAdsEnabled() const { return settings_.AreAdsEnabled; }
  void SetAreAdsEnabled(bool enabled) { settings_.AreAdsEnabled = enabled; }

  // Adds the product-analytics back end with a per-user sampler on a random
  // compare value and the maker's back end letting everything through, and
  // registers the tracked resources. Once per manager.
  void Init();
  // The app-platform back end over that SDK, letting everything through. The
  // SDK must outlive the manager; a second call for the same SDK (a later
  // boot) adds nothing.
  void AddAppPlatformProvider(Platform::AppPlatform::FirebaseAnalyticsProvider& sdk);
  // Appends the pair and initialises the back end, then the sampler.
  void AddProvider(std::unique_ptr<IAnalyticsProvider> provider, std::unique_ptr<IAnalyticsSampler> sampler);

  // IStats: the counting path with the member's name.
  void Count(StatsAction action, const StatsProperties& properties) override;
  // The counting path; the dictionary is changed in place.
  void Count(const std::string& action, AnalyticsProperties& properties);

  void SetPlayerProperty(StatsUserProp key, const std::any& value);
  void SetPlayerProperty(const std::string& key, const std::any& value);
  void SetUserId(std::int64_t userId);
  void SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken);
  void SetAttribution(const std::string& adgroup, const std::string& adid, const std::string& campaign,
                      const std::string& creative, const std::string& network, const std::string& clickLabel,
                      const std::string& trackerName, const std::string& trackerToken);
  void LogRevenue(const std::string& productId, double amount, std::int32_t quantity) override;
  void LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies, std::int32_t durationDays,
                            std::int32_t freeDays) override;
  void LogRewardedVideo(const std::string& source);
  void LogInterstitial(const std::string& source);
  void LogBannerImpression(const std::string& source);
  void LogDAU();
  void LogInstall();
  void LogAdImpression(const std::string& source, const std::string& adUnitId, const std::string& adNetworkName,
                       const std::string& country, const std::string& adNetworkPlacement, const std::string& placement,
                       const std::string& creativeIdentifier, double revenue, const std::string& segmentName,
                       const std::string& currency);
  // The "Analytics" object of the instrumentation payload, to every back end with its sampler.
  void LoadInstrumentationConfiguration(const nlohmann::ordered_json& analyticsInstrumentation);
  void LogKestrowExperiments(const IAnalyticsProvider::Assignments& assignments);
  void Update();
  void OnPause();
  void OnResume();
  void SetCMPUserProperties(std::int32_t totalConsentCount, std::int32_t totalLegitimateInterestCount);

  void LogResourceChanged(std::int32_t entityTemplateId, std::int32_t newVal, std::int32_t delta,
                          const GrantContext& grantContext, bool isExpiring) override;
  // The wallet: every registered resource's balance, counted as `econ_wallet`.
  void LogInventory();
  StatsProperties GetMatchProperties(const Services::Social::Match& match) override;
  // A server event's properties: its id, template and type (the primary
  // score's name, else the first scoring action's), and from the player's
  // state and board when given, the highest threshold claimed, the points
  // and the position. None, logged, for no event.
  static StatsProperties GetEventProperties(const Services::Social::EventInstance* event,
                                            const Services::Social::EventState* state = nullptr,
                                            const Services::Social::EventLeaderboard* board = nullptr);

  // Refreshes the user properties on every back end.
  void UpdateAllPlayerProperties();

  std::size_t ProviderCount() const { return strategies_.size(); }

 private:
  struct Strategy {
    std::unique_ptr<IAnalyticsProvider> provider;
    std::unique_ptr<IAnalyticsSampler> sampler;
  };

  void TrackInSpendEarnWallet(std::int32_t etid, StatsProp walletKey);
  void TrackInWalletOnly(std::int32_t etid, StatsProp walletKey);
  void UpdatePlayerBlock();
  void UpdateAdFreeProperties(const Player& player, Common::DateTime now);
  // The league, push, login, friend and consent properties of the managers that exist.
  void UpdateManagerProperties();
  void UpdateConsentProperties(const ComplianceManager& compliance);

  Settings settings_;
  Common::HttpRequestManager requests_;
  std::vector<Strategy> strategies_;
  const Platform::AppPlatform::FirebaseAnalyticsProvider* appPlatformSdk_ = nullptr;
  std::set<std::int32_t> trackSpend_;
  std::set<std::int32_t> trackEarn_;
  std::map<std::int32_t, StatsProp> wallet_;
};

}  // namespace Vevidu::Game
