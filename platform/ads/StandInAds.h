#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Xorshift128.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/AdUnitScript.h"
#include "platform/ads/IAdMediation.h"
#include "platform/ads/StandInAdsSettings.h"

namespace Platform::Ads {

class BannerBar;
class DebuggerOverlay;
class PlaceholderAdView;

// The ad mediation SDK standing in on a desktop, with no network: loads
// answer after a scripted latency with a fill, a no-fill or an error. The
// auction runs when a load answers: a bid attached to the unit meanwhile as
// the local extra parameter BidResponseParameter takes part, serves that one
// auction and wins when it beats the waterfall. A loaded full-screen ad
// serves one show, only one is on screen at a time, and its close and reward
// come as its script says or as the player closes the placeholder ad. Until
// "initialised" has come, loads produce nothing. Every event arrives on the
// main thread through the engine's dispatcher, never inside the call; every
// call is written to the call log. Main thread only.
class StandInAds : public IAdMediation {
 public:
  // The keys under which the game attaches the pre-bidder's answer to a unit.
  static constexpr const char* BidResponseParameter = "amazon_ad_response";
  static constexpr const char* BidErrorParameter = "amazon_ad_error";

  // `log` may be shared with the pre-bidder; none: the stand-in keeps its own.
  explicit StandInAds(StandInAdsSettings settings = {}, AdCallLog* log = nullptr);
  ~StandInAds() override;
  StandInAds(const StandInAds&) = delete;
  StandInAds& operator=(const StandInAds&) = delete;

  void Initialize(const std::string& key, const std::string& userId, bool verbose) override;
  bool IsInitialized() const override { return initialized_; }
  Engine::Signal<const SdkConfiguration&>& Initialized() override { return initializedEvent_; }
  std::string SdkVersion() const override { return settings_.sdkVersion; }
  std::vector<MediatedNetwork> MediatedNetworks() const override { return settings_.networks; }
  bool IsTablet() const override { return settings_.isTablet; }

  void SetMuted(bool muted) override;
  bool IsMuted() const override { return muted_; }
  void SetAdvertiserTrackingEnabled(bool enabled) override;
  ConsentAnswer AdditionalConsentStatus(int providerId) const override;
  void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, LocalExtraValue value) override;

  void ShowMediationDebugger() override;
  void ShowCreativeDebugger() override;

  FullScreenAdEvents& Events(AdFormat format) override;
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "",
            const std::string& customData = "") override;

  PlacedAdEvents& PlacedEvents(AdFormat format) override;
  void Create(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
  void SetBackgroundColor(AdFormat format, const std::string& adUnitId, Engine::Color color) override;
  void ShowPlaced(AdFormat format, const std::string& adUnitId) override;
  void HidePlaced(AdFormat format, const std::string& adUnitId) override;
  void Destroy(AdFormat format, const std::string& adUnitId) override;
  void StopAutoRefresh(AdFormat format, const std::string& adUnitId) override;
  void StartAutoRefresh(AdFormat format, const std::string& adUnitId) override;
  void Reload(AdFormat format, const std::string& adUnitId) override;

  // Scripts and the player's hands.
  AdUnitScript& Script(const std::string& adUnitId) { return scripts_[adUnitId]; }
  // A click on the shown full-screen ad or the placed ad of this unit, as a player makes it.
  void Click(const std::string& adUnitId);

  const AdCallLog& Log() const { return *log_; }
  bool IsAdOnScreen() const { return showing_.has_value(); }
  bool IsAdvertiserTrackingEnabled() const { return tracking_; }
  bool IsVerbose() const { return verbose_; }
  const std::string& UserId() const { return userId_; }
  // The local extra parameter of a unit, none when unset.
  const LocalExtraValue* LocalExtraParameter(const std::string& adUnitId, const std::string& key) const;
  // The debugger last asked for ("mediation" or "creative"), while it is open.
  std::optional<std::string> OpenDebugger() const;

 private:
  using UnitKey = std::pair<AdFormat, std::string>;
  struct LoadedAd {
    AdInfo info;
    std::optional<double> expiresAt;
  };
  struct ShowingAd {
    AdFormat format;
    AdInfo info;
  };
  struct PlacedAd {
    AdViewPosition position = AdViewPosition::BottomCenter;
    bool visible = false;
    bool refreshing = true;
    int generation = 0;
    std::optional<AdInfo> current;  // the ad in the view, which a click reaches
    std::optional<AdInfo> unpaid;   // loaded while hidden: paid when shown
    std::unique_ptr<BannerBar> bar;
  };
  using Auctioned = std::variant<AdInfo, AdErrorInfo>;

  void Later(double seconds, std::function<void()> action);
  LoadOutcome NextLoad(const std::string& adUnitId);
  ShowOutcome NextShow(const std::string& adUnitId);
  Auctioned Auction(AdFormat format, const std::string& adUnitId, const LoadOutcome& outcome);
  void AnswerLoad(AdFormat format, const std::string& adUnitId, const LoadOutcome& outcome);
  void FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorInfo error, AdInfo info);
  void StartShow(AdFormat format, const std::string& adUnitId, AdInfo info, const ShowOutcome& outcome);
  void Close(bool watched, std::optional<double> rewardDelaySeconds);
  void OpenPlaceholder();
  void LoadPlaced(const UnitKey& key);
  void AnswerPlaced(const UnitKey& key, int generation, const LoadOutcome& outcome);
  void ScheduleRefresh(const UnitKey& key, int generation);
  static void DrawBar(PlacedAd& placed);
  PlacedAd* FindPlaced(AdFormat format, const std::string& adUnitId, const std::string& call);
  void OpenDebuggerOverlay(const std::string& which);
  static std::string Describe(AdFormat format, const std::string& adUnitId);

  StandInAdsSettings settings_;
  AdCallLog ownLog_;
  AdCallLog* log_;
  Engine::Xorshift128 random_;
  Engine::LifetimeGuard lifetime_;

  bool initializing_ = false;
  bool initialized_ = false;
  bool verbose_ = false;
  bool muted_ = false;
  bool tracking_ = false;
  std::string userId_;
  int creatives_ = 0;
  int showGeneration_ = 0;

  Engine::Signal<const SdkConfiguration&> initializedEvent_;
  FullScreenAdEvents interstitial_;
  FullScreenAdEvents rewarded_;
  FullScreenAdEvents appOpen_;
  PlacedAdEvents banner_;
  PlacedAdEvents mrec_;

  std::map<std::string, AdUnitScript> scripts_;
  std::map<std::string, std::map<std::string, LocalExtraValue>> extras_;
  std::map<UnitKey, LoadedAd> loaded_;
  std::optional<ShowingAd> showing_;
  std::unique_ptr<PlaceholderAdView> placeholder_;
  std::map<UnitKey, PlacedAd> placed_;
  std::string debuggerName_;
  std::unique_ptr<DebuggerOverlay> debugger_;
};

}  // namespace Platform::Ads
