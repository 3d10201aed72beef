/*
 * Runs the ads that have a fixed place or moment: the banner, the MRec and the app open ad, plus
 * an interstitial shown in the app open ad's stead. Each action looks up the placement in the
 * current settings and does nothing if it is missing or disabled. Flags on the manager remember
 * whether the banner exists, is wanted and is rendered, so repeated calls are harmless to that
 * state. RegisterPlacedCallbacks must have run for SDK events to update the flags, count
 * impressions and end the loading screen.
 */
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <string_view>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/device/Screen.h"
#include "engine/text/HtmlColor.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/PlayerAdPrompt.h"
#include "features/ads/SpawnInterstitial.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "platform/ads/IAdMediation.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdErrorInfo;
using Platform::Ads::AdFormat;
using Platform::Ads::AdInfo;
using Platform::Ads::AdViewPosition;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

// The order matters: ParsePosition casts the index of a name straight to AdViewPosition, so the
// list must match the order and values of that enum. "Centered", for instance, stands for value 3.
constexpr std::array<std::string_view, 9> kPositionNames = {"TopLeft",    "TopCenter",    "TopRight",
                                                            "Centered",   "CenterLeft",   "CenterRight",
                                                            "BottomLeft", "BottomCenter", "BottomRight"};

// The match is exact, including case, so "topleft" gives no position.
std::optional<AdViewPosition> ParsePosition(std::string_view text) {
  for (std::size_t i = 0; i < kPositionNames.size(); ++i)
    if (kPositionNames[i] == text) return static_cast<AdViewPosition>(i);
  return std::nullopt;
}

// Falls back to BottomCenter in each doubtful case. A missing placement or an empty position is a
// normal default and stays silent; only a text that can't be parsed is logged.
AdViewPosition PositionOf(const AdPlacementSettings* placement, const char* errorPrefix) {
  if (placement == nullptr || placement->PlacementPosition.empty()) return AdViewPosition::BottomCenter;
  if (auto position = ParsePosition(placement->PlacementPosition)) return *position;
  Log().Error(errorPrefix + placement->PlacementPosition);
  return AdViewPosition::BottomCenter;
}

// Prefers the game's own time and uses the engine's UTC clock while no time service is registered,
// so the ad checks can run early.
Common::DateTime GameTimeNow() {
  if (const ITimeManager* time = ServiceLocator::Time()) return time->GameTime();
  return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
}

// A record without a date isn't ad free, and the comparison is strict: at the very moment of the
// date ads are allowed again.
bool AdFreeUntilLater(const game::Player& record, Common::DateTime now) {
  return record.has_ad_free_date() && game::ToDateTime(record.ad_free_date()) > now;
}

// Here ad_id carries the id of this one view and the unit goes under ad_unit_name, unlike the load
// stats, where ad_id is the unit.
StatsProperties ImpressionProperties(const std::string& placement, const std::string& adUnitId, const AdInfo& adInfo,
                                     const std::string& viewId) {
  return {{StatsProp::placement, placement},
          {StatsProp::ad_source, adInfo.networkName},
          {StatsProp::ad_unit_name, adUnitId},
          {StatsProp::ad_id, viewId}};
}

}  // namespace

std::shared_ptr<AdPlacementSettings> AdMediationManager::BannerSettings() {
  return settings_ != nullptr ? GetFirstEnabledMappedPlacement(AdPlacementMainAdBar) : nullptr;
}

std::shared_ptr<AdPlacementSettings> AdMediationManager::MRecSettings() {
  return settings_ != nullptr ? GetFirstEnabledMappedPlacement(AdPlacementMRec) : nullptr;
}

std::shared_ptr<AdPlacementSettings> AdMediationManager::AppOpenSettings() {
  return settings_ != nullptr ? GetFirstEnabledMappedPlacement(AdPlacementAppOpen) : nullptr;
}

AdViewPosition AdMediationManager::GetBannerPosition() {
  return PositionOf(BannerSettings().get(), "Failed to parse PlacementPosition in banner settings: ");
}

AdViewPosition AdMediationManager::GetMRecPosition() {
  return PositionOf(MRecSettings().get(), "Failed to parse PlacementPosition in MRec settings: ");
}

// Shows the banner, creating it on the first call. Once a show has been asked for, further calls
// return at once until one of the hide methods or DestroyBannerAd clears the flag.
void AdMediationManager::RenderBannerAd() {
  if (!PlatformEnabled() || isBannerAttemptingToShow_) return;
  auto banner = BannerSettings();
  if (banner == nullptr || !banner->Enabled) return;
  isBannerAttemptingToShow_ = true;
  std::string id = banner->PlacementName;
  if (const std::string overrideId = RemoteString(id + "_override"); !overrideId.empty()) {
    AssertOverrideExists(id, overrideId);
    id = overrideId;
  }
  // Creation, the APS request and the colour belong to the life of the banner view, so they are
  // skipped when a hidden banner is shown again. DestroyBannerAd resets the flag and makes the
  // next call go through here anew.
  if (!isBannerInitted_) {
    isBannerInitted_ = true;
    Common::TaskExtensions::WrapErrors(RequestAmazonAPSBannerAd(id));
    const AdViewPosition position = GetBannerPosition();
    // The background stays clear if no colour is configured or if the configured one can't be
    // parsed; a bad colour is logged but doesn't stop the banner.
    Engine::Color color = Engine::Color::Clear();
    if (!banner->PlacementColor.empty()) {
      if (auto parsed = Engine::HtmlColor::Parse(banner->PlacementColor))
        color = *parsed;
      else
        Log().Error("Failed to parse PlacementColor in banner settings: " + banner->PlacementColor);
    }
    sdk_.Create(AdFormat::Banner, id, position);
    sdk_.SetBackgroundColor(AdFormat::Banner, id, color);
  }
  sdk_.ShowPlaced(AdFormat::Banner, id);
}

// Acts only on a banner that was created and asked for. The view itself is kept, so the next
// RenderBannerAd just shows it.
void AdMediationManager::HideBannerAd() {
  if (!PlatformEnabled() || !isBannerInitted_ || !isBannerAttemptingToShow_) return;
  auto banner = BannerSettings();
  if (banner == nullptr || !banner->Enabled) return;
  isBannerAttemptingToShow_ = false;
  isBannerRendered_ = false;
  sdk_.HidePlaced(AdFormat::Banner, banner->PlacementName);
}

// Skips the platform, created and attempting checks of HideBannerAd and clears the flags even if
// no banner placement is found, so a later RenderBannerAd isn't held back by an old show request.
void AdMediationManager::ForceHideBannerAd() {
  isBannerAttemptingToShow_ = false;
  isBannerRendered_ = false;
  if (auto banner = BannerSettings()) sdk_.HidePlaced(AdFormat::Banner, banner->PlacementName);
}

// Takes the view away and clears every banner flag, including the one that says it holds an ad, so
// the next RenderBannerAd starts from creation.
void AdMediationManager::DestroyBannerAd() {
  if (!PlatformEnabled() || !isBannerInitted_) return;
  auto banner = BannerSettings();
  if (banner == nullptr || !banner->Enabled) return;
  isBannerInitted_ = false;
  isBannerAttemptingToShow_ = false;
  isBannerRendered_ = false;
  bannerHoldsAd_ = false;
  sdk_.Destroy(AdFormat::Banner, banner->PlacementName);
}

// Gives the banner height in pixels, or 0 when no enabled banner is configured. The settings are
// checked before the stored height, so a banner disabled later reports 0 even if its height was
// already worked out.
float AdMediationManager::GetBannerHeight() {
  auto banner = BannerSettings();
  if (banner == nullptr || !banner->Enabled) return 0;
  // Zero marks a height that hasn't been worked out yet. Afterwards the stored value is reused, so
  // a later change of screen density isn't picked up.
  if (bannerHeight_ != 0) return bannerHeight_;
  const float dips = sdk_.IsTablet() ? 90.0F : 50.0F;
  // Converts density-independent units to pixels, with 160 dpi as one to one. On a 320 dpi phone
  // 50 units become 100 pixels, on a tablet of the same density 90 become 180.
  bannerHeight_ = dips * (Engine::Screen::Dpi() / 160.0F);
  return bannerHeight_;
}

// Reports to two places: the analytics manager, if there is one, and the stats. The missing
// manager doesn't hold back the stat.
void AdMediationManager::RecordAdBannerPresented(const std::string& adUnitId, const AdInfo& adInfo,
                                                 const std::string& viewId) {
  if (dependencies_.Analytics != nullptr) dependencies_.Analytics->LogBannerImpression(AdPlacementMainAdBar);
  Stats::Count(StatsAction::banner_impression, ImpressionProperties(adInfo.placement, adUnitId, adInfo, viewId));
}

// The view must exist before it can be shown, hence the initialization first; it does nothing when
// the MRec was already created.
void AdMediationManager::RenderMRecAd() {
  auto mrec = MRecSettings();
  if (!PlatformEnabled() || mrec == nullptr || !mrec->Enabled) return;
  InitializeMRecAdIfNotInitialized();
  sdk_.ShowPlaced(AdFormat::MRec, mrec->PlacementName);
}

void AdMediationManager::HideMRecAd() {
  auto mrec = MRecSettings();
  if (!PlatformEnabled() || mrec == nullptr || !mrec->Enabled) return;
  sdk_.HidePlaced(AdFormat::MRec, mrec->PlacementName);
}

void AdMediationManager::DestroyMrecAd(const std::string& /*mrecName*/) {
  auto mrec = MRecSettings();
  if (!PlatformEnabled() || mrec == nullptr || !mrec->Enabled) return;
  sdk_.Destroy(AdFormat::MRec, mrec->PlacementName);
}

// Stops the automatic refresh once; the flag turns repeated calls into no-ops. The MRec is created
// if needed, so there is a view whose refresh can be stopped.
void AdMediationManager::PauseMRECRefresh() {
  auto mrec = MRecSettings();
  if (!PlatformEnabled() || mrec == nullptr || !mrec->Enabled || isMrecPaused_) return;
  InitializeMRecAdIfNotInitialized();
  sdk_.StopAutoRefresh(AdFormat::MRec, mrec->PlacementName);
  isMrecPaused_ = true;
}

// Reloads by hand and only after PauseMRECRefresh, since an MRec that still refreshes by itself
// needs no push.
void AdMediationManager::TriggerMrecReload() {
  auto mrec = MRecSettings();
  if (!PlatformEnabled() || mrec == nullptr || !mrec->Enabled || !isMrecPaused_) return;
  InitializeMRecAdIfNotInitialized();
  sdk_.Reload(AdFormat::MRec, mrec->PlacementName);
}

void AdMediationManager::RecordMRecPresented(const std::string& adUnitId, const AdInfo& adInfo,
                                             const std::string& viewId) {
  Stats::Count(StatsAction::mrec_impression, ImpressionProperties(adInfo.placement, adUnitId, adInfo, viewId));
}

bool AdMediationManager::CanShowAppOpenAd(float suspendDuration) {
  auto appOpen = AppOpenSettings();
  return appOpen != nullptr && appOpen->Enabled && CanShowAppOpenAd(appOpen->PlacementName, suspendDuration);
}

// Decides whether an app open ad may be shown after the app was away for suspendDuration seconds.
// Every check has to pass: no ad-free period, ads enabled for game and player, an ad ready, the
// suspend bounds, the feature requirements and finally the prompt rules.
bool AdMediationManager::CanShowAppOpenAd(const std::string& adUnitId, float suspendDuration) {
  Player* player = GameState::Player();
  const Common::DateTime now = GameTimeNow();
  if (player != nullptr && AdFreeUntilLater(player->Record(), now)) return false;
  if (!dependencies_.AreAdsEnabled) return false;
  if (player != nullptr && player->AreAdsDisabled()) return false;
  if (!IsAppOpenAdReady(adUnitId)) return false;
  // The earlier checks tolerate a missing player, but the remaining ones read player data, so
  // without a player the answer is no.
  if (player == nullptr) return false;
  const game::EntityTemplate* feature = player->GetEntityTemplateById(KnownETs::FeatureAppOpenAds);
  // The bounds are optional: without the template or its component, any duration goes on to the
  // requirement check.
  if (feature != nullptr && feature->components().has_app_open_ad()) {
    const game::AppOpenAdComponent& bounds = feature->components().app_open_ad();
    // Both bounds are inclusive, and a maximum of 0 or less means no upper limit. With 30 and 600
    // a pause of 29 seconds is refused, 30 and 600 pass and 601 is refused.
    if (suspendDuration < bounds.min_suspend_duration_seconds()) return false;
    if (bounds.max_suspend_duration_seconds() > 0 && bounds.max_suspend_duration_seconds() < suspendDuration)
      return false;
  }
  RequirementManager* requirements = RequirementManager::Installed();
  // With no requirement manager installed the answer is no, as the feature can't be confirmed.
  if (requirements == nullptr || !requirements->CheckFeature(KnownETs::FeatureAppOpenAds).Successful) return false;
  return PlayerAdPrompt::ShouldShow(*player, KnownETs::FeatureAppOpenAds, now,
                                    Engine::Clock::Main().RealtimeSinceStartup())
      .ShouldShow;
}

// Shows an interstitial at the app open moment, under its own feature and prompt rules. All checks
// run before the first co_await, so the player pointer isn't used after a suspension.
Engine::Task<void> AdMediationManager::TryShowingIttAppOpenAd(std::int32_t variant) {
  if (!Feature::IsUnlocked(KnownETs::FeatureAppOpenAdsItt)) co_return;
  Player* player = GameState::Player();
  if (player == nullptr) co_return;
  const Common::DateTime now = GameTimeNow();
  if (AdFreeUntilLater(player->Record(), now)) co_return;
  if (!dependencies_.AreAdsEnabled || player->AreAdsDisabled() || !IsInterstitialReady()) co_return;
  game::AdPromptResult prompt = PlayerAdPrompt::ShouldShow(*player, KnownETs::FeatureAppOpenAdsItt, now,
                                                           Engine::Clock::Main().RealtimeSinceStartup());
  if (!prompt.ShouldShow) co_return;
  // Only variants 3 and 4 wrap the ad in the ad break screen. For the others both functions stay
  // empty and the steps around the ad are skipped.
  const bool adBreak = variant == 3 || variant == 4;
  // Copied: a restart during the ad may take this manager away.
  const auto show = adBreak ? dependencies_.ShowAdBreakScreen : nullptr;
  const auto hide = adBreak ? dependencies_.HideAdBreakScreen : nullptr;
  if (show) co_await show();
  // Each await finishes before the next step starts, so the break screen is up before the ad is
  // spawned and goes away only after the spawn has completed.
  co_await SpawnInterstitial::Spawn(*this, std::move(prompt), Common::Guid::NewGuid(), IttAppOpenTrigger);
  if (hide) co_await hide();
}

bool AdMediationManager::IsAppOpenAdReady(const std::string& adUnitId) const {
  return sdk_.IsReady(AdFormat::AppOpen, adUnitId);
}

void AdMediationManager::LoadAppOpenAd() {
  if (auto appOpen = AppOpenSettings(); appOpen != nullptr && appOpen->Enabled) LoadAppOpenAd(appOpen->PlacementName);
}

// Does nothing while an ad is ready, so the started stat counts only loads that are really
// requested.
void AdMediationManager::LoadAppOpenAd(const std::string& adUnitId) {
  if (IsAppOpenAdReady(adUnitId)) return;
  Stats::Count(StatsAction::app_open_ad_load_started, {{StatsProp::ad_id, adUnitId}});
  sdk_.Load(AdFormat::AppOpen, adUnitId);
}

// Repeats the full check right before showing, so callers needn't ask CanShowAppOpenAd first.
void AdMediationManager::ShowAppOpenAdIfReady(float suspendDuration) {
  auto appOpen = AppOpenSettings();
  if (appOpen == nullptr || !appOpen->Enabled || !CanShowAppOpenAd(appOpen->PlacementName, suspendDuration)) return;
  // Set before Show, because the displayed callback reads this id when it records the impression.
  lastAppOpenViewId_ = Common::Guid::NewGuid();
  sdk_.Show(AdFormat::AppOpen, appOpen->PlacementName);
}

// The placement is always reported as "loading_screen"; the one in the ad info is ignored, as
// ShowAppOpenAdIfReady passes no placement to the SDK.
void AdMediationManager::RecordAppOpenPresented(const std::string& adUnitId, const AdInfo& adInfo,
                                                const std::string& viewId) {
  Stats::Count(StatsAction::app_open_ad_impression, ImpressionProperties("loading_screen", adUnitId, adInfo, viewId));
}

// Connects the SDK's banner and app open events to this manager. Call it once: a second call would
// subscribe again and count each event twice. Most handlers capture this, so the subscriptions
// kept in callbacks_ must not outlive the manager.
void AdMediationManager::RegisterPlacedCallbacks() {
  auto& banner = sdk_.PlacedEvents(AdFormat::Banner);
  auto& appOpen = sdk_.Events(AdFormat::AppOpen);
  // Each loaded banner counts as a new impression with its own view id. Listeners of
  // BannerAdLoaded are told last, so they find the flags and the id already updated.
  callbacks_.push_back(banner.loaded.Subscribe([this](const std::string& unit, const AdInfo& info) {
    lastBannerViewId_ = Common::Guid::NewGuid();
    isBannerRendered_ = true;
    bannerHoldsAd_ = true;
    RecordAdBannerPresented(unit, info, lastBannerViewId_);
    BannerAdLoaded.Raise();
  }));
  // Clears only the rendered flag. The flag for holding an ad stays, so a banner that loaded
  // earlier is still known to have one after a failed refresh.
  callbacks_.push_back(banner.loadFailed.Subscribe([this](const std::string& unit, const AdErrorInfo& error) {
    isBannerRendered_ = false;
    Log().Error("Failed to load banner ad " + unit + " - " + error.ToString());
  }));
  callbacks_.push_back(appOpen.displayed.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { RecordAppOpenPresented(unit, info, lastAppOpenViewId_); }));
  // The loading screen was waiting for the ad to close, so it ends first; then the next ad is
  // requested to be ready for a later return to the app.
  callbacks_.push_back(appOpen.hidden.Subscribe([this](const std::string&, const AdInfo&) {
    if (EndAppOpenLoadingScreen) EndAppOpenLoadingScreen();
    LoadAppOpenAd();
  }));
  callbacks_.push_back(appOpen.loaded.Subscribe([](const std::string& unit, const AdInfo& info) {
    Log().Info("App open ad ready " + unit);
    Stats::Count(
        StatsAction::app_open_ad_load_succeeded,
        {{StatsProp::ad_id, unit}, {StatsProp::ad_source, info.networkName}, {StatsProp::ad_unit_name, info.adUnitId}});
  }));
  // Logs and counts the failure without ScheduleRetry, which serves only the rewarded and
  // interstitial formats.
  callbacks_.push_back(appOpen.loadFailed.Subscribe([this](const std::string& unit, const AdErrorInfo& error) {
    LogMaxError("Failed to load app open ad", unit, error);
    Stats::Count(StatsAction::app_open_ad_load_failed, {{StatsProp::ad_id, unit},
                                                        {StatsProp::error, error.code},
                                                        {StatsProp::message, error.message},
                                                        {StatsProp::error_details, error.adLoadFailureInfo}});
  }));
  callbacks_.push_back(
      appOpen.displayFailed.Subscribe([this](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
        LogMaxError("Failed to display app open ad", unit, error);
        // Never dismissed: the loading screen ends all the same.
        if (EndAppOpenLoadingScreen) EndAppOpenLoadingScreen();
      }));
}

}  // namespace Vevidu::Game
