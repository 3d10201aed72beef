#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "features/ads/AdSettings.h"
#include "features/ads/AdTuning.h"
#include "features/ads/AvailableVideoInventory.h"
#include "features/ads/GameAdTuning.h"
#include "game/events/events_view.pb.h"
#include "match/screen/IRewardedVideoAds.h"
#include "platform/ads/AdRecords.h"
#include "player/ports/IStats.h"

namespace game {
class Player;
}  // namespace game

namespace Platform::Ads {
class IAdMediation;
class StandInPreBidder;
}  // namespace Platform::Ads

namespace Vevidu::Game {

class AnalyticsManager;
class ComplianceManager;
class SoundManager;
class ViewEventBus;

// What the ad manager reads of the rest of the game, handed in by the
// advertising step so a test can build it.
struct AdMediationDependencies {
  // None: nothing gates ad requests.
  ComplianceManager* Compliance = nullptr;
  // None: paid impressions are dropped, as before analytics exists.
  AnalyticsManager* Analytics = nullptr;
  // The remote configuration text under a key, empty when absent; none: every text is empty.
  std::function<std::string(const std::string&)> RemoteString;
  std::function<bool()> HasRemoteConfigLoaded;
  // The active game account's id in decimal: the SDK's user id.
  std::string UserId;
  // The mediation account key from the environment's settings; when set it wins over the settings document's.
  std::string MediationKey;
  bool VerboseLogging = false;
  // The device's mute switch, which the SDK's follows; none: the SDK's stays as it is.
  SoundManager* Sound = nullptr;
  // Where remote-configuration updates are announced; none: only direct calls report them.
  ViewEventBus* ViewEvents = nullptr;
  // A confirm dialog stands in for every full-screen ad; none: real ads.
  std::function<bool()> DoSimulatedAds;
  // The ad pre-bidding SDK; none: no pre-bids.
  Platform::Ads::StandInPreBidder* PreBidder = nullptr;
  bool AdTestMode = false;
  // Seconds of the current session; none: 0.
  std::function<double()> SessionDuration;
  // Whether the build shows ads at all.
  bool AreAdsEnabled = true;
  // The seconds the app spent in the background before its latest resume;
  // none: there is no game, and the SDK's start shows no app-open ad.
  std::function<float()> LastSuspendDuration;
  // Shows the loading screen's ad-loading text; none: there is no loading screen.
  std::function<void()> ShowAdLoadingText;
  // Put the ad-break screen up (done once it has stood its time) and take it
  // down again, around the app-open interstitial; none: the ad shows without it.
  std::function<Engine::Task<void>()> ShowAdBreakScreen;
  std::function<Engine::Task<void>()> HideAdBreakScreen;
};

// The game's one wrapper around the ad mediation SDK: reads the ad platform
// settings, gates the SDK's start on consent, wires its events, starts the
// first loads once both the SDK and the player's experiments are ready, keeps
// every full-screen unit loaded with retries, remembers each loaded unit's
// CPM, and turns paid impressions and clicks into telemetry. Ad unit ids
// come only from the settings' placements. The SDK must outlive it; main
// thread only, SDK events included.
class AdMediationManager {
 public:
  static constexpr const char* AdPlacementRewardedVideo = "RewardedVideo";
  static constexpr const char* AdPlacementHighCPMRewardedVideo = "HighCPMRewardedVideo";
  static constexpr const char* AdPlacementOtherInterstitial = "OtherInterstitial";
  static constexpr const char* AdPlacementHighCPMInterstitial = "HighCPMInterstitial";
  static constexpr const char* AdPlacementMainAdBar = "MainAdBar";
  static constexpr const char* AdPlacementAppOpen = "AppOpen";
  static constexpr const char* AdPlacementMRec = "MRec";
  static constexpr const char* AdPlatformAppLovin = "appLovinMax";
  static constexpr const char* PlatformName = "Android";
  static constexpr const char* HighCpmStatsName = "highcpm";
  static constexpr double LinearBackoffRetryRate = 30.0;  // seconds
  static constexpr std::int32_t LinearRetryITTMax = 6;
  static constexpr std::int32_t LinearRetryRVMax = 6;
  // The additional-consent provider whose refusal limits the audience network's data use.
  static constexpr int MetaAdditionalConsentProvider = 89;

  // What a show promise completes with.
  struct AdTaskResult {
    bool DidShow = false;
    std::optional<Platform::Ads::AdInfo> AdInfo;
    std::optional<Platform::Ads::AdErrorInfo> ErrorInfo;
  };

  // One full-screen impression waiting for its revenue event.
  struct AdViewInfo {
    std::string AdUnitId;
    std::string Trigger;
    std::string ViewId;
    bool Matches(const std::string& adUnitId, const std::string& trigger, const std::string& viewId) const;
    std::string ToString() const;
  };

  // The waits of a rewarded ad on screen: the reward, and the close or failure.
  struct RewardedShow {
    Engine::Task<AdTaskResult> Granted;
    Engine::Task<AdTaskResult> Viewed;
  };

  AdMediationManager(Platform::Ads::IAdMediation& sdk, AdMediationDependencies dependencies);
  ~AdMediationManager();
  AdMediationManager(const AdMediationManager&) = delete;
  AdMediationManager& operator=(const AdMediationManager&) = delete;

  // False when no settings load or they lack this platform; true otherwise,
  // also when ads stay off for the run (platform disabled, consent refused).
  Engine::Task<bool> Init();
  // On every remote-configuration update.
  void OnPlayerExperimentsLoaded();
  void TearDown();
  void OnApplicationPause(bool /*isPaused*/) {}
  void SyncKeywords() {}
  std::vector<std::string> MaxTargettingKeywords() const;

  bool IsInitialized() const { return isInitialized_; }
  bool HasRegisteredCallbacks() const { return hasRegisteredCallbacks_; }
  const PlatformAdSettings* Settings() const { return settings_; }

  // Placements (AdMediationManagerPlacements.cpp).
  AdPlacementList GetMappedPlacements(const std::string& friendlyPlacementName, bool excludeDisabledPlacements);
  std::shared_ptr<AdPlacementSettings> GetFirstEnabledMappedPlacement(const std::string& friendlyPlacementName);
  AdPlacementList GetPlacementsFromAdUnitId(const std::string& adUnitId) const;
  static std::string GetStatsPlacementName(const AdPlacementSettings& placement);
  std::optional<std::string> GetStatsPlacementNameFromAdUnitId(const std::string& adUnitId) const;
  bool IsAdUnitHighcpm(const std::string& adUnitId) const;
  AdPlacementList GetHighCPMAndDefaultRewardedAdPlacements(bool excludeDisabledPlacements);
  AdPlacementList GetHighCPMAndDefaultInterstitialAdPlacements(bool excludeDisabledPlacements);
  AdPlacementList GetMappedAmazonAPSPlacements(const std::string& friendlyPlacementName);
  std::optional<std::string> GetAmazonAPSSlotUUIDBySlotName(const std::string& slotName);
  void AssertOverrideExists(const std::string& adUnitId, const std::string& overrideAdId);
  void AddToViewInfoMap(const std::string& adUnitId, const std::string& trigger, const std::string& viewId);
  void RemoveFromViewInfoMap(const std::string& adUnitId, const std::string& trigger, const std::string& viewId);
  std::optional<AdViewInfo> DequeueFromViewInfoMap(const std::string& adUnitId);

  // Loading, retry and readiness (AdMediationManagerLoading.cpp).
  std::string GetDefaultRewardedAdId();
  std::string GetDefaultInterstitialAdId();
  std::string GetHighCPMRewardedAdId();
  std::string GetHighCPMInterstitialAdId();
  void LoadRewardedAd(std::string adUnitId);
  void LoadInterstitial(std::string adUnitId);
  static bool IsNoFillError(int code);
  void TrackVideoAdAvailable(const std::string& adUnitId, double cpm, bool isRewarded);
  std::optional<AvailableVideoInventory> GetBestInventory(bool allowRewarded, bool requireRewarded) const;
  std::shared_ptr<AdPlacementSettings> GetReadyInterstitial();
  std::shared_ptr<AdPlacementSettings> GetHighCPMReadyInterstitial();
  std::shared_ptr<AdPlacementSettings> GetReadyRewardedAd();
  std::shared_ptr<AdPlacementSettings> GetHighCPMReadyRewardedAd();
  bool IsInterstitialReady() { return GetReadyInterstitial() != nullptr; }
  bool IsRewardedAdReady() { return GetReadyRewardedAd() != nullptr; }
  bool IsHighCPMInterstitialReady() { return GetHighCPMReadyInterstitial() != nullptr; }
  bool IsHighCPMRewardedAdReady() { return GetHighCPMReadyRewardedAd() != nullptr; }
  bool IsHighCPMRewardedAdSlotReady() { return IsHighCPMRewardedAdReady() || IsHighCPMInterstitialReady(); }
  void InitializeMRecAdIfNotInitialized();
  const std::map<std::string, AvailableVideoInventory>& LoadedInventory() const { return loadedInventory_; }
  // A display flow's wait for the next load answer of a unit: true when it loaded.
  Engine::Task<bool> WaitForInterstitialLoad(const std::string& adUnitId);
  Engine::Task<bool> WaitForRewardedLoad(const std::string& adUnitId);
  // A display flow's start of a rewarded show: notes the view, then asks the SDK.
  RewardedShow ShowRewardedAd(const std::string& adUnitId, const std::string& trigger, const std::string& viewId);
  Engine::Task<AdTaskResult> ShowInterstitial(const std::string& adUnitId, const std::string& trigger,
                                              const std::string& viewId);

  // Full-screen display (AdMediationManagerDisplay.cpp). A ready interstitial
  // is shown at once; else the default one loads, waited for at most 10 s.
  static constexpr int InterstitialLoadTimeoutMs = 10000;
  Engine::Task<VideoAdDisplayResult> DisplayVideoInterstitial(std::string uniqueId, std::string trigger, bool isFaux);
  // A rewarded request waits at most 15 s for its load and 500 ms after the
  // close for its reward; the close itself has no limit.
  static constexpr int RewardedLoadTimeoutMs = 15000;
  static constexpr int RewardedGrantTimeoutMs = 500;
  // Simulated ads are offered only after this much real time since start-up.
  static constexpr double SimulatedAdsAvailableSeconds = 15.0;
  static constexpr const char* FauxRewardedTriggerPrefix = "ITT_AS_RV";
  static constexpr const char* CpmOptimizationExperiment = "optimize_video_ads_cpm_01";
  static constexpr const char* WatchedRvFlag = "watched_rv";
  bool DoSimulatedAds() const { return dependencies_.DoSimulatedAds && dependencies_.DoSimulatedAds(); }
  bool IsRewardedVideoAvailable();
  // The SDK's own debugging screens, for the developer tools.
  void ShowMediationDebugger();
  void ShowCreativeDebugger();
  // Serves the request by a rewarded ad or, as the pacing chooses, an
  // interstitial in its place; never fails on a missed ad.
  Engine::Task<VideoAdDisplayResult> DisplayRewardedVideo(std::string source, std::string uniqueId);
  // A full-screen ad's hold on the manager, taken by a spawner from its start to its answer: while one is held the
  // manager shows no other, as its waits live in single fields. The holder may outlive the manager (a restart's
  // teardown), so it reaches the manager only through the claim, which forgets it when it goes.
  class FullScreenAdClaim {
   public:
    FullScreenAdClaim() = default;
    FullScreenAdClaim(FullScreenAdClaim&&) noexcept = default;
    FullScreenAdClaim& operator=(FullScreenAdClaim&&) noexcept = default;
    FullScreenAdClaim(const FullScreenAdClaim&) = delete;
    FullScreenAdClaim& operator=(const FullScreenAdClaim&) = delete;
    // None once the manager went (or the claim was released).
    AdMediationManager* Ads() const { return held_ != nullptr ? held_->ads : nullptr; }
    void Release() { held_.reset(); }

   private:
    friend class AdMediationManager;
    struct Held {
      AdMediationManager* ads;
    };
    explicit FullScreenAdClaim(std::shared_ptr<Held> held) : held_(std::move(held)) {}
    std::shared_ptr<Held> held_;
  };
  // None while another full-screen ad is under way.
  std::optional<FullScreenAdClaim> ClaimFullScreenAd();
  bool FullScreenAdUnderWay() const { return !fullScreenAd_.expired(); }

  // Banner, MREC and app-open ads (AdMediationManagerPlacedAds.cpp). Each is
  // silent while the platform or its placement is off.
  std::shared_ptr<AdPlacementSettings> BannerSettings();
  std::shared_ptr<AdPlacementSettings> MRecSettings();
  std::shared_ptr<AdPlacementSettings> AppOpenSettings();
  Platform::Ads::AdViewPosition GetBannerPosition();
  Platform::Ads::AdViewPosition GetMRecPosition();
  void RenderBannerAd();
  void HideBannerAd();
  // Hides whatever the banner's state, for a banner that loaded while it must stay hidden.
  void ForceHideBannerAd();
  void DestroyBannerAd();
  // Pixels; computed once per run.
  float GetBannerHeight();
  bool IsBannerAttemptingToShow() const { return isBannerAttemptingToShow_; }
  bool IsBannerRendered() const { return isBannerRendered_; }
  // Asked to show and holding a loaded ad, which a hidden banner keeps until it is destroyed.
  bool IsBannerOnScreen() const { return isBannerAttemptingToShow_ && bannerHoldsAd_; }
  void RecordAdBannerPresented(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo,
                               const std::string& viewId);
  // Raised after every banner load, once the impression is recorded.
  Engine::Signal<> BannerAdLoaded;
  void RenderMRecAd();
  void HideMRecAd();
  void DestroyMrecAd(const std::string& mrecName);
  void PauseMRECRefresh();
  void TriggerMrecReload();
  void RecordMRecPresented(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo, const std::string& viewId);
  // `suspendDuration`: seconds the app spent in the background before this resume.
  bool CanShowAppOpenAd(float suspendDuration);
  bool CanShowAppOpenAd(const std::string& adUnitId, float suspendDuration);
  bool IsAppOpenAdReady(const std::string& adUnitId) const;
  void LoadAppOpenAd();
  void LoadAppOpenAd(const std::string& adUnitId);
  void ShowAppOpenAdIfReady(float suspendDuration);
  void RecordAppOpenPresented(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo,
                              const std::string& viewId);
  // Called when an app-open ad is dismissed, to end the shell's loading screen; none: nothing to end.
  std::function<void()> EndAppOpenLoadingScreen;
  // The interstitial at app opening, for players outside the app-open ad
  // feature: the player's "app_open_ads" variant 3 or 4 shows the ad-break
  // screen before it and takes it down after it. Nothing unless the feature
  // 120340 is open, no ad-free time runs, ads are on, an interstitial is
  // ready and the feature's pacing says yes.
  Engine::Task<void> TryShowingIttAppOpenAd(std::int32_t variant);
  static constexpr const char* IttAppOpenTrigger = "app_open";

  // Pre-bids (AdMediationManagerPreBids.cpp): true when a bid arrived and was
  // attached to the ad unit. The interstitial and rewarded ones ask once per run.
  Engine::Task<bool> RequestAmazonAPSBannerAd(std::string adUnitId);
  Engine::Task<bool> RequestAmazonAPSInterstitialAd(std::string adUnitId);
  Engine::Task<bool> RequestAmazonAPSVideoInterstitialAd(std::string adUnitId);
  Engine::Task<bool> RequestAmazonAPSStaticInterstitialAd(std::string adUnitId);
  Engine::Task<bool> RequestAmazonAPSRewardedVideoAd(std::string adUnitId);
  bool IsAmazonAPSInitialized() const { return isAmazonAPSInitialized_; }
  void LogAmazonError(const std::string& errorDescription, const std::string& adUnitId, const std::string& slotUUID,
                      const Platform::Ads::PreBidError& error) const;
  void LogAmazonErrorStr(const std::string& errorDescription, const std::string& adUnitId, const std::string& slotUUID,
                         const std::string& resultStr) const;

  // Runtime ad frequency (AdMediationManagerFrequency.cpp): the discovery
  // reply's remote pacing of forced interstitials. Loading never throws.
  void LoadRuntimeConfiguration(const std::string& rawConfig);
  void LoadRuntimeAdFrequency(const nlohmann::ordered_json& block);
  void LoadRuntimeGameTuning(const nlohmann::ordered_json& /*block*/) {}
  bool RunTimeFrequencyEnabled() const { return hasRuntimeFrequency_ && GameAdTuning::Enabled() && DefaultSet; }
  std::int32_t GetEngagementThreshold(std::size_t index, std::int32_t defaultValue) const;
  std::int32_t GetProgressionThreshold(std::size_t index, std::int32_t defaultValue) const;
  // The current player's bucket; none without a default set or a player.
  std::optional<AdTuning> GetPlayerAdTuning() const;
  std::optional<AdTuning> GetPlayerAdTuning(const game::Player& player,
                                            const std::optional<std::string>& country) const;
  static AdTuning GetPlayerHighCPMAdTuning();
  // Whether a forced (high-CPM) interstitial is due now, by the device's UTC clock.
  bool ShouldShowRuntimeAd() const;
  bool ShouldShowRuntimeAd(const game::Player& player, const std::optional<std::string>& country,
                           Common::DateTime utcNow) const;
  bool ShouldShowHighCPMRuntimeAd() const;
  static bool ShouldShowHighCPMRuntimeAd(const game::Player& player, Common::DateTime utcNow);

  // -1 when the loaded block lacks the key.
  std::int32_t MinDailyInterstitialViews = 0;
  std::int32_t FauxInterstitialCount = 0;
  std::optional<AdTuningSet> DefaultSet;
  std::map<std::string, AdTuningSet> CountryTuning;
  std::vector<std::int32_t> EngagementThresholds;
  std::vector<std::int32_t> ProgressionThresholds;

  // Telemetry (AdMediationManagerTelemetry.cpp).
  StatsProperties GetStatsProperties(const std::string& adUnitId, const std::string& adPlatform,
                                     const std::string& adNetworkName) const;
  StatsProperties GetStatsPropertiesFromAdInfo(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo) const;
  void OnAdRevenuePaidEvent(const std::string& source, const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo,
                            const StatsProperties* extra);
  void LogMaxError(const std::string& errorDescription, const std::string& adUnitId,
                   const Platform::Ads::AdErrorInfo& errorInfo) const;

 private:
  struct RewardedFormat {
    bool UseInterstitial = false;
    bool IsFauxHighCPM = false;
  };
  RewardedFormat ChooseRewardedFormat();
  Engine::Task<VideoAdDisplayResult> DisplayRewardedAd(std::string source, std::string uniqueId);
  void OnRemoteConfigUpdated(const game::ViewEvent& event);
  void RegisterCallbacks();
  void InitMuteState();
  void ConfigureMetaCompliance();
  void OnSdkInitialized();
  // An SDK that starts again after a resume may show the app-open ad at once.
  void ShowAppOpenAdAtSdkStart();
  void InitAmazonAPS();
  void SetAmazonAPSContextualParams();
  struct PreBidFormat;
  Engine::Task<bool> RequestPreBid(const PreBidFormat& format, std::string adUnitId,
                                   std::optional<Engine::Promise<bool>>& promise);
  void RegisterPlacedCallbacks();
  bool PlatformEnabled() const { return settings_ != nullptr && settings_->Enabled; }
  void OnExperimentsLoadedAndSdkInitialized();
  void LogSDKVersion();
  std::int32_t ExperimentVariant(const std::string& name) const;
  std::string RemoteString(const std::string& key) const;

  void OnInterstitialAdReady(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo);
  void OnRewardedAdReady(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo);
  void OnInterstitialAdLoadFailed(const std::string& adUnitId, const Platform::Ads::AdErrorInfo& errorInfo);
  void OnRewardedAdLoadFailed(const std::string& adUnitId, const Platform::Ads::AdErrorInfo& errorInfo);
  void ScheduleRetry(const std::string& adUnitId, bool isRewarded);
  void LogIttFeedback(bool successful);
  void CompleteShow(std::optional<Engine::Promise<AdTaskResult>>& promise, AdTaskResult result);
  void OnAdRevenuePaidEvent(const std::string& source, const std::string& adUnitId, const std::string& adNetworkName,
                            const std::string& adNetworkPlacement, const std::string& placement,
                            const std::string& creativeIdentifier, const std::string& currency, double revenue,
                            const std::string& adPlatform, const StatsProperties& extra);
  void OnAdClickedEvent(const std::string& adUnitId, const Platform::Ads::AdInfo& adInfo, const std::string& viewId,
                        StatsAction clickAction);
  void SendAverageCPMsToAnalytics();
  std::shared_ptr<AdPlacementSettings> FirstReady(const AdPlacementList& placements, bool rewarded,
                                                  const std::optional<AvailableVideoInventory>& best);

  Platform::Ads::IAdMediation& sdk_;
  AdMediationDependencies dependencies_;
  // Ends delayed retries of a manager that has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::optional<AdSettings> globalSettings_;
  PlatformAdSettings* settings_ = nullptr;
  std::optional<Engine::Promise<AdTaskResult>> interstitialViewed_;
  std::optional<Engine::Promise<AdTaskResult>> rewardedInterstitialViewed_;
  std::optional<Engine::Promise<AdTaskResult>> rewardedVideoGrantPromise_;
  std::map<std::string, Engine::Promise<bool>> interstitialLoadedMap_;
  std::map<std::string, Engine::Promise<bool>> rewardedVideoLoadedMap_;
  std::map<std::string, std::vector<AdViewInfo>> adUnitIdToAdViewInfoMap_;
  std::map<std::string, AvailableVideoInventory> loadedInventory_;
  bool hasRegisteredCallbacks_ = false;
  bool isInitialized_ = false;
  bool isExperimentStateReady_ = false;
  bool isMRecInitted_ = false;
  std::map<std::string, std::int32_t> interstitialRetryAttemptMap_;
  std::map<std::string, std::int32_t> rewardedVideoRetryAttemptMap_;
  std::string lastRVViewId_;
  std::string lastITTViewId_;
  std::string lastBannerViewId_;
  std::string lastMRecViewId_;
  std::string lastAppOpenViewId_;
  std::set<std::string> adViewIdsClickedMap_;
  std::vector<Engine::Subscription> callbacks_;
  Engine::Subscription muteState_;
  // The device's country, as the SDK's configuration gives it once initialised.
  std::string sdkCountryCode_;
  bool hasRuntimeFrequency_ = false;
  bool isBannerInitted_ = false;
  bool isBannerAttemptingToShow_ = false;
  bool isBannerRendered_ = false;
  // A load has filled the banner since it was created: it shows that ad when shown, through failed refreshes.
  bool bannerHoldsAd_ = false;
  float bannerHeight_ = 0;
  bool isMrecPaused_ = false;
  bool isAmazonAPSInitialized_ = false;
  bool hasRequestedAmazonAPSInterstitial_ = false;
  bool hasRequestedAmazonAPSRewardedVideo_ = false;
  std::optional<Engine::Promise<bool>> apsBannerRequestComplete_;
  std::optional<Engine::Promise<bool>> apsVideoInterstitialRequestComplete_;
  std::optional<Engine::Promise<bool>> apsStaticInterstitialRequestComplete_;
  std::optional<Engine::Promise<bool>> apsRewardedVideoRequestComplete_;
  std::weak_ptr<FullScreenAdClaim::Held> fullScreenAd_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
