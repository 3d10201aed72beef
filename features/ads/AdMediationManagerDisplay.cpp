#include <memory>
#include <optional>

#include "engine/core/Logger.h"
#include "features/ads/AdMediationManager.h"
#include "features/analytics/BugSnagManager.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdFormat;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

using LoadRace = std::shared_ptr<Engine::Promise<std::optional<bool>>>;

Engine::Task<void> ForwardLoad(Engine::Task<bool> load, LoadRace race) {
  try {
    const bool loaded = co_await load;
    race->TrySetResult(loaded);
  } catch (...) {
    race->TrySetException(std::current_exception());
  }
}

Engine::Task<void> ForwardTimeOut(int milliseconds, LoadRace race) {
  co_await Engine::Delay(milliseconds);
  race->TrySetResult(std::nullopt);
}

}  // namespace

Engine::Task<std::optional<bool>> AdMediationManager::WaitAtMost(Engine::Task<bool> load, int milliseconds) {
  auto race = std::make_shared<Engine::Promise<std::optional<bool>>>();
  ForwardLoad(std::move(load), race);
  ForwardTimeOut(milliseconds, race);
  return race->GetTask();
}

Engine::Task<VideoAdDisplayResult> AdMediationManager::DisplayVideoInterstitial(std::string uniqueId,
                                                                                std::string trigger, bool /*isFaux*/) {
  if (auto* crash = BugSnagManager::Installed()) crash->LogBreadCrumb("interstitial-video-start");
  VideoAdDisplayResult result;
  result.ViewId = uniqueId;
  lastITTViewId_ = uniqueId;
  const std::weak_ptr<bool> alive = alive_;

  std::shared_ptr<AdPlacementSettings> ready = GetReadyInterstitial();
  if (ready == nullptr) {
    const AdPlacementList list = GetMappedPlacements(AdPlacementOtherInterstitial, true);
    if (list.empty()) {
      Log().Error("Can't show an interstitial, no ad placements exist");
      result.ErrorMessage = "no_placements";
      co_return result;
    }
    const std::shared_ptr<AdPlacementSettings>& placement = list.front();
    const std::string unit = placement->PlacementName;
    interstitialLoadedMap_.insert_or_assign(unit, Engine::Promise<bool>());
    Engine::Task<bool> load = interstitialLoadedMap_.at(unit).GetTask();
    LoadInterstitial(unit);
    std::optional<bool> answer;
    bool cancelled = false;
    try {
      answer = co_await WaitAtMost(std::move(load), InterstitialLoadTimeoutMs);
    } catch (const Engine::TaskCanceledException&) {
      cancelled = true;
    }
    if (alive.expired()) {
      result.ErrorMessage = "cancelled_loading_interstitial";
      co_return result;
    }
    interstitialLoadedMap_.erase(unit);
    result.StatsPlacementName = GetStatsPlacementName(*placement);
    if (cancelled) {
      Log().Error("Task cancelled loading ad for " + unit);
      result.ErrorMessage = "cancelled_loading_interstitial";
      co_return result;
    }
    if (!answer) {
      Log().Error("Timed out while loading ad for " + unit);
      result.DidTimeOut = true;
      result.ErrorMessage = "timed_out_loading_interstitial";
      co_return result;
    }
    if (!*answer) {
      Log().Error("Failed loading ad for " + unit);
      result.ErrorMessage = "ad_failed_to_start";
      co_return result;
    }
    ready = placement;
  }

  const std::string adUnitName = ready->PlacementName;
  result.StatsPlacementName = GetStatsPlacementName(*ready);
  AdTaskResult viewed;
  try {
    viewed = co_await ShowInterstitial(adUnitName, trigger, uniqueId);
  } catch (const Engine::TaskCanceledException&) {
    result.ErrorMessage = "cancelled_displaying_interstitial";
    if (alive.expired()) co_return result;
    Log().Error("Task cancelled displaying ad for " + adUnitName);
    RemoveFromViewInfoMap(adUnitName, trigger, uniqueId);
    co_return result;
  }
  if (alive.expired()) {
    result.ErrorMessage = "cancelled_displaying_interstitial";
    co_return result;
  }
  LoadInterstitial(adUnitName);
  result.AdInfo = viewed.AdInfo;
  result.ErrorInfo = viewed.ErrorInfo;
  if (viewed.DidShow) {
    result.ErrorMessage = "succeeded";
    result.ShownSuccessfully = true;
    result.FinishedSuccessfully = true;
    co_return result;
  }
  Log().Error("Failed displaying ad for " + adUnitName);
  result.ErrorMessage = "failed_to_display";
  RemoveFromViewInfoMap(adUnitName, trigger, uniqueId);
  co_return result;
}

}  // namespace Vevidu::Game
