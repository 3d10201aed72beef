// Paid impressions and clicks of the ad manager, and its SDK error lines.
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/AdMediationManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdErrorInfo;
using Platform::Ads::AdInfo;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

}  // namespace

// Base properties for impressions and clicks. The waterfall is the placement's stats name, or the
// unit id where that is empty: in the tests "rv-high" gives "highcpm" and "rv-default" gives
// itself.
StatsProperties AdMediationManager::GetStatsProperties(const std::string& adUnitId, const std::string& adPlatform,
                                                       const std::string& adNetworkName) const {
  StatsProperties properties = {
      {StatsProp::ad_platform, adPlatform}, {StatsProp::ad_source, adNetworkName}, {StatsProp::ad_unit_name, adUnitId}};
  // A unit in no placement has no waterfall value at all.
  if (auto waterfall = GetStatsPlacementNameFromAdUnitId(adUnitId)) properties[StatsProp::waterfall] = *waterfall;
  return properties;
}

StatsProperties AdMediationManager::GetStatsPropertiesFromAdInfo(const std::string& adUnitId,
                                                                 const AdInfo& adInfo) const {
  StatsProperties properties = GetStatsProperties(adUnitId, AdPlatformAppLovin, adInfo.networkName);
  properties[StatsProp::ad_creative] = adInfo.creativeIdentifier;
  return properties;
}

// Unpacks the SDK's ad record and passes it to the overload below, with the currency fixed to USD.
// extra may be null; it is copied first, so the SDK's own values win where keys coincide, and the
// waterfall keys are left out when the SDK gave no waterfall.
void AdMediationManager::OnAdRevenuePaidEvent(const std::string& source, const std::string& adUnitId,
                                              const AdInfo& adInfo, const StatsProperties* extra) {
  StatsProperties properties;
  if (extra != nullptr) properties = *extra;
  if (adInfo.waterfallInfo) {
    properties[StatsProp::applovin_waterfall_name] = adInfo.waterfallInfo->name;
    properties[StatsProp::applovin_test_name] = adInfo.waterfallInfo->testName;
    // Milliseconds become seconds: 1500 is sent as 1.5.
    properties[StatsProp::applovin_latency] = static_cast<float>(adInfo.waterfallInfo->latencyMillis) / 1000.0F;
  }
  properties[StatsProp::applovin_dsp_name] = adInfo.dspName;
  OnAdRevenuePaidEvent(source, adUnitId, adInfo.networkName, adInfo.networkPlacement, adInfo.placement,
                       adInfo.creativeIdentifier, "USD", adInfo.revenue, AdPlatformAppLovin, properties);
}

// Reports one paid impression in a fixed order: analytics, the stat for its format, the revenue
// command, the player's total, then the averages. Zero or negative revenue, or no analytics, ends
// the call before a view record is taken.
void AdMediationManager::OnAdRevenuePaidEvent(const std::string& source, const std::string& adUnitId,
                                              const std::string& adNetworkName, const std::string& adNetworkPlacement,
                                              const std::string& placement, const std::string& creativeIdentifier,
                                              const std::string& currency, double revenue,
                                              const std::string& adPlatform, const StatsProperties& extra) {
  if (revenue <= 0 || dependencies_.Analytics == nullptr) return;
  dependencies_.Analytics->LogAdImpression(source, adUnitId, adNetworkName, sdkCountryCode_, adNetworkPlacement,
                                           placement, creativeIdentifier, revenue, "deprecated", currency);
  StatsProperties properties = GetStatsProperties(adUnitId, adPlatform, adNetworkName);
  properties[StatsProp::ad_format] = source;
  properties[StatsProp::currency] = currency;
  properties[StatsProp::value] = revenue;
  // Revenue is for one impression and eCPM for a thousand: 0.015625 gives 15.625.
  properties[StatsProp::estimated_ecpm] = revenue * 1000;
  properties[StatsProp::ad_creative] = creativeIdentifier;
  // View records are looked up for full-screen ads alone. The unit's oldest one is taken, so
  // revenue events are matched to showings in the order AddToViewInfoMap saw them. Without a
  // record the stat is still counted, just without trigger and ad_id.
  if (source == "REWARDED" || source == "INTERSTITIAL") {
    if (auto view = DequeueFromViewInfoMap(adUnitId)) {
      properties[StatsProp::trigger] = view->Trigger;
      properties[StatsProp::ad_id] = view->ViewId;
    } else {
      Log().Error("Failed to get mapped AdViewInfo for ecpm stat for adUnitId: " + adUnitId + " source: " + source);
    }
  }
  // Goes last, so a caller's value replaces one set above under the same key.
  for (const auto& [key, value] : extra) properties[key] = value;
  const auto cpm = static_cast<float>(revenue * 1000);
  // Used for interstitial and rewarded ads; the banner branch passes false whatever the unit, and
  // the MREC and app-open branches send no revenue command.
  const bool high = IsAdUnitHighcpm(adUnitId);
  if (source == "INTERSTITIAL") {
    Stats::Count(StatsAction::interstitial_impression_ecpm, properties);
    if (high) Stats::Count(StatsAction::interstitial_impression_ecpm_highcpm, properties);
    LogAdRevenueCommand::Record("itt", cpm, high);
  } else if (source == "REWARDED") {
    Stats::Count(StatsAction::rewarded_impression_ecpm, properties);
    if (high) Stats::Count(StatsAction::rewarded_impression_ecpm_highcpm, properties);
    LogAdRevenueCommand::Record("rv", cpm, high);
  } else if (source == "BANNER") {
    Stats::Count(StatsAction::banner_impression_ecpm, properties);
    LogAdRevenueCommand::Record("banner", cpm, false);
  } else if (source == "MREC") {
    Stats::Count(StatsAction::mrec_impression_ecpm, properties);
  } else if (source == "APP_OPEN") {
    Stats::Count(StatsAction::app_open_ad_impression_ecpm, properties);
  } else {
    // An unknown source gets no stat and no command, but the player's revenue and the averages
    // below are still updated.
    Log().Error("Unknown ad revenue source, not logging impression_ecpm " + source);
  }
  if (auto* player = GameState::Player()) player->TrackAdsRevenue(revenue, currency);
  SendAverageCPMsToAnalytics();
}

void AdMediationManager::SendAverageCPMsToAnalytics() {
  auto* player = GameState::Player();
  if (player == nullptr || dependencies_.Analytics == nullptr) return;
  std::vector<std::string> categories;
  // Names are gathered before the averages are asked for, so the player is not called while its
  // map is being walked. "rv" is sent as "avg_rv".
  for (const auto& [category, records] : player->Record().ad_revenue_records()) categories.push_back(category);
  for (const auto& category : categories)
    dependencies_.Analytics->SetPlayerProperty("avg_" + category, player->GetAverageCPM(category, 5));
}

void AdMediationManager::OnAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo, const std::string& viewId,
                                          StatsAction clickAction) {
  // insert() reports false for an id already there, so repeated clicks on one view stop here. The
  // set is shared by all units, so view ids have to be unique across them.
  if (!adViewIdsClickedMap_.insert(viewId).second) return;
  StatsProperties properties = GetStatsPropertiesFromAdInfo(adUnitId, adInfo);
  properties[StatsProp::ad_id] = viewId;
  Stats::Count(clickAction, properties);
}

void AdMediationManager::LogMaxError(const std::string& errorDescription, const std::string& adUnitId,
                                     const AdErrorInfo& errorInfo) const {
  Log().Error(errorDescription + " adUnitId: " + adUnitId + " errorCode: " + std::to_string(errorInfo.code) +
              " errorInfo: " + errorInfo.ToString() + " adLoadFailureInfo " + errorInfo.adLoadFailureInfo);
}

}  // namespace Vevidu::Game
