#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/IUpdateable.h"
#include "engine/core/FlowScope.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "platform/attribution/AdjustSdk.h"
#include "player/ports/IAdjustManager.h"

namespace Vevidu::Game {

// The install-attribution manager over the attribution SDK: tracks
// conversion events by token (some once per player record, remembered in
// the player's "Adjust_" flags), reports purchase, subscription and ad
// revenue, and hands each new attribution to the store and analytics
// managers. It stays registered with the update scheduler only while one of
// them still lacks the latest attribution. The app token is a setting and
// never reaches a log. Main thread only.
class AdjustManager : public IAdjustManager, public Common::IUpdateable {
 public:
  struct Settings {
    std::string AppToken;
    // Not a release build: the SDK reports to its sandbox.
    bool SandboxMode = true;
  };

  // Tracking-authorisation statuses; this platform always answers IncorrectPlatform.
  enum ATTStatus : std::int32_t {
    IncorrectPlatform = -2,
    Unavailable = -1,
    NotAsked = 0,
    Restricted = 1,
    Denied = 2,
    Allowed = 3,
  };

  // Event tokens, six lower-case letters or digits each, as the attribution
  // service issued them for this app. Tokens of features not built yet come with them.
  static constexpr const char* load_start = "ldst01";
  static constexpr const char* load_complete = "ldcp01";
  static constexpr const char* purchase = "purc01";
  static constexpr const char* subscription_revenue = "subr01";
  static constexpr const char* sub_buy = "subb01";
  static constexpr const char* sub_trial = "subt01";
  static constexpr const char* ad_rev_milestone = "adrm01";
  static constexpr const char* first_rewarded_ad = "frad01";
  static constexpr const char* rewarded_ad = "rwad01";
  static constexpr const char* match_complete = "mtch00";
  static constexpr const char* match_complete_1 = "mtch01";
  static constexpr const char* match_complete_5 = "mtch05";
  static constexpr const char* match_complete_10 = "mtch10";
  static constexpr const char* match_complete_15 = "mtch15";
  static constexpr const char* match_complete_20 = "mtch20";
  static constexpr const char* match_complete_40 = "mtch40";
  static constexpr const char* match_complete_60 = "mtch60";
  static constexpr const char* match_complete_80 = "mtch80";
  static constexpr const char* match_complete_100 = "mtc100";
  static constexpr const char* shop_shown = "shop01";
  static constexpr const char* starter_bundle_offered = "stbd01";
  static constexpr const char* subscription_offer_shown = "subo01";
  static constexpr const char* login_day = "lgdy01";
  static constexpr const char* login_day_5 = "lgdy05";
  static constexpr const char* login_day_50 = "lgdy50";
  static constexpr const char* login_day_60 = "lgdy60";
  static constexpr const char* login_day_100 = "lgd100";
  static constexpr const char* login_day_150 = "lgd150";

  AdjustManager(Platform::Attribution::AdjustSdk& sdk, Settings settings);
  ~AdjustManager() override;
  AdjustManager(const AdjustManager&) = delete;
  AdjustManager& operator=(const AdjustManager&) = delete;

  // The manager the shell installed, or null.
  static AdjustManager* Installed();

  void Init();

  void LogEvent(const std::string& eventToken) override;
  // True when it was tracked now: the first time for the current player record.
  bool LogEventOnce(const std::string& eventToken);
  void LogPurchase(double amount, const std::string& currency, const std::string& transactionId) override;
  void LogSubscriptionRevenue(double amount, const std::string& currency) override;
  void LogAdsRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogAdImpression(const std::string& source, const std::string& adUnitId, const std::string& adNetworkName,
                       const std::string& country, const std::string& adNetworkPlacement, const std::string& placement,
                       const std::string& creativeIdentifier, double revenue, const std::string& segmentName);
  void LogMatchInitiated() {}
  void LogMatchComplete() override;
  void FireTurnChestUAStat(const std::string& chestType) override;

  // "Unknown" until an attribution arrives.
  std::string InstallNetwork() const override;
  std::string InstallCampaign() const override;
  const std::string& AdId() const { return adId_; }
  const std::string& AdjustId() const { return adId_; }
  std::int32_t AdTrackingStatus() const { return IncorrectPlatform; }
  static std::string GetStatStringForStatus(std::int32_t status);
  // No tracking prompt exists on this platform: false at once.
  Engine::Task<bool> DoATTPrompt();

  std::string SubscriptionStartToken() const override { return sub_buy; }
  std::string SubscriptionTrialStartToken() const override { return sub_trial; }
  std::string ShopShownToken() const override { return shop_shown; }
  std::string StarterBundleOfferedToken() const override { return starter_bundle_offered; }
  std::string SubscriptionOfferShownToken() const override { return subscription_offer_shown; }
  std::string AdRevMilestoneToken() const override { return ad_rev_milestone; }
  std::string FirstRewardedAdToken() const override { return first_rewarded_ad; }
  std::string RewardedAdToken() const override { return rewarded_ad; }
  std::string LoginDayToken() const override { return login_day; }
  std::string FifthLoginDayToken() const override { return login_day_5; }
  std::string LoginMilestoneToken(std::int32_t loginDays) const override;

  // The SDK's attribution-changed callback.
  void OnAttributionChanged(const Platform::Attribution::AdjustAttribution& attribution);
  void SendAttributionToAnalytics(const Platform::Attribution::AdjustAttribution& attribution);

  // While registered: hands the latest attribution to whoever still lacks it.
  void Update() override;
  float UpdateFrequencySeconds() const override { return 1.0f; }
  bool IsRegisteredForUpdates() const { return registered_; }

 private:
  Platform::Attribution::AdjustSdk& sdk_;
  Settings settings_;
  std::optional<Platform::Attribution::AdjustAttribution> attribution_;
  bool iapManagerSentLatestAttribution_ = true;
  bool analyticsManagerSentLatestAttribution_ = true;
  bool registered_ = false;
  std::string adId_ = "Unknown";
  // The SDK answers later; answers after the manager went are dropped.
  Engine::LifetimeGuard lifetime_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
