/*
 * Shows interstitial and rewarded ads as coroutines and reports the outcome of a request in a
 * VideoAdDisplayResult. DisplayRewardedVideo picks a format through ChooseRewardedFormat, then
 * hands over to DisplayRewardedAd or to DisplayVideoInterstitial, whose result it turns into a
 * reward. Both display paths take a ready placement, or load the first mapped one under a time
 * limit, then show it and start loading the next ad for the same unit. Because the manager may be
 * destroyed while a coroutine is suspended, they hold a weak reference to alive_ and test it after
 * a wait, before members are used again.
 */
#include <memory>
#include <optional>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "features/ads/AdMediationManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/BugSnagManager.h"
#include "platform/ads/IAdMediation.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdFormat;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

// The promise is shared by two forwarders and settled by whichever comes first; an empty optional
// means that time ran out.
template <class T>
using Race = std::shared_ptr<Engine::Promise<std::optional<T>>>;

// Parameters are taken by value because this coroutine goes on running after WaitAtMost has
// returned. An exception, cancellation included, is passed into the race so that it surfaces at
// the caller's co_await instead of being lost here.
template <class T>
Engine::Task<void> ForwardAnswer(Engine::Task<T> waited, Race<T> race) {
  try {
    T answer = co_await waited;
    race->TrySetResult(std::move(answer));
  } catch (...) {
    race->TrySetException(std::current_exception());
  }
}

// The delay is not cancelled when the answer comes first. It still runs to its end, and its
// TrySetResult then finds the promise already settled and changes nothing.
template <class T>
Engine::Task<void> ForwardTimeOut(int milliseconds, Race<T> race) {
  co_await Engine::Delay(milliseconds);
  race->TrySetResult(std::nullopt);
}

// The answer, or none when `milliseconds` pass first; a cancelled wait throws.
template <class T>
Engine::Task<std::optional<T>> WaitAtMost(Engine::Task<T> waited, int milliseconds) {
  // Shared ownership keeps the promise alive until the slower forwarder is done, which can be long
  // after the caller has its answer.
  auto race = std::make_shared<Engine::Promise<std::optional<T>>>();
  ForwardAnswer(std::move(waited), race);
  ForwardTimeOut(milliseconds, race);
  return race->GetTask();
}

void LeaveBreadcrumb(const char* crumb) {
  if (auto* crash = BugSnagManager::Installed()) crash->LogBreadCrumb(crumb);
}

// absentValue stands in both for a missing player and for a missing flag. The choice matters at
// the boundary: with a limit of 0, an absent flag read as -1 passes `< 0`, while one read as 0
// does not.
std::int32_t WatchedRv(std::int32_t absentValue) {
  const Player* player = GameState::Player();
  return player != nullptr ? player->GetFlag(AdMediationManager::WatchedRvFlag, absentValue) : absentValue;
}

}  // namespace

Engine::Task<VideoAdDisplayResult> AdMediationManager::DisplayVideoInterstitial(std::string uniqueId,
                                                                                std::string trigger, bool /*isFaux*/) {
  LeaveBreadcrumb("interstitial-video-start");
  VideoAdDisplayResult result;
  result.ViewId = uniqueId;
  lastITTViewId_ = uniqueId;
  // Expires together with the manager. After a co_await it must be checked before `this` is used;
  // `result` and the other locals live in the coroutine frame and stay usable either way.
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
    // The promise is stored and its task taken before the load starts, so an answer that arrives
    // during LoadInterstitial already has an entry to settle.
    interstitialLoadedMap_.insert_or_assign(unit, Engine::Promise<bool>());
    Engine::Task<bool> load = interstitialLoadedMap_.at(unit).GetTask();
    LoadInterstitial(unit);
    std::optional<bool> answer;
    // Cancellation is only noted in the catch block, so that the alive check and the removal of
    // the map entry below run for a cancelled wait as well as for a finished one.
    bool cancelled = false;
    try {
      answer = co_await WaitAtMost(std::move(load), InterstitialLoadTimeoutMs);
    } catch (const Engine::TaskCanceledException&) {
      cancelled = true;
    }
    // Must come before the erase, which touches a member of the manager.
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
    // The answer has three states: empty when InterstitialLoadTimeoutMs passed first, false when
    // the load failed, true when the ad is loaded. The empty case has to be ruled out before
    // `*answer` is read.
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
    // With the manager gone the view info map is gone too, so the clean-up is skipped and only the
    // local result is returned.
    if (alive.expired()) co_return result;
    Log().Error("Task cancelled displaying ad for " + adUnitName);
    RemoveFromViewInfoMap(adUnitName, trigger, uniqueId);
    co_return result;
  }
  if (alive.expired()) {
    result.ErrorMessage = "cancelled_displaying_interstitial";
    co_return result;
  }
  // Starts the next load for this unit whether or not the ad was shown, so a failed display also
  // asks for a fresh ad.
  LoadInterstitial(adUnitName);
  result.AdInfo = viewed.AdInfo;
  result.ErrorInfo = viewed.ErrorInfo;
  if (viewed.DidShow) {
    // ErrorMessage is filled on success too, so a caller has to judge the outcome by the flags and
    // not by whether the text is empty.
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

// Answers whether a rewarded video can be offered. Below the faux limit an ordinary ready
// interstitial is enough; from the limit on, an interstitial counts only if
// GetHighCPMReadyInterstitial returns one.
bool AdMediationManager::IsRewardedVideoAvailable() {
  if (DoSimulatedAds()) return Engine::Clock::Main().RealtimeSinceStartupPrecise() > SimulatedAdsAvailableSeconds;
  // Absent reads -1 here but 0 in the display: a new player may be offered a
  // video by a ready interstitial that the display then does not use.
  if (WatchedRv(-1) < FauxInterstitialCount)
    return GetReadyInterstitial() != nullptr || GetReadyRewardedAd() != nullptr;
  return GetReadyRewardedAd() != nullptr || GetHighCPMReadyInterstitial() != nullptr;
}

// Decides whether a rewarded request is served by an interstitial. A ready high CPM rewarded ad
// rules out the first two reasons for one: a ready high CPM interstitial, or a faux view still
// within the limit. With FauxInterstitialCount at 3, stored counts 0, 1 and 2 qualify and 3 does
// not. The experiment below can then switch an interstitial on, but it never switches one off.
AdMediationManager::RewardedFormat AdMediationManager::ChooseRewardedFormat() {
  RewardedFormat format;
  if (GetHighCPMReadyRewardedAd() == nullptr) {
    const bool highItt = GetHighCPMReadyInterstitial() != nullptr && GetHighCPMReadyRewardedAd() == nullptr;
    const bool fauxItt = WatchedRv(0) < FauxInterstitialCount && GetReadyInterstitial() != nullptr;
    format.IsFauxHighCPM = highItt;
    format.UseInterstitial = highItt || fauxItt;
  }
  if (ExperimentVariant(CpmOptimizationExperiment) < 1) return format;
  const std::optional<AvailableVideoInventory> best = GetBestInventory(true, false);
  // With no inventory, or a rewarded ad as the best one, the choice made above stands, even if
  // that was an interstitial.
  if (!best || best->IsRewarded) return format;
  // Every matching placement is visited: the walk does not stop at the first.
  for (const auto& placement : GetHighCPMAndDefaultInterstitialAdPlacements(false)) {
    // The best unit must be among these placements and still be ready in the SDK; otherwise the
    // format stays as it was.
    if (placement->PlacementName != best->AdUnitId || !sdk_.IsReady(AdFormat::Interstitial, placement->PlacementName))
      continue;
    format.UseInterstitial = true;
    if (GetStatsPlacementNameFromAdUnitId(best->AdUnitId) == HighCpmStatsName) format.IsFauxHighCPM = true;
  }
  return format;
}

Engine::Task<VideoAdDisplayResult> AdMediationManager::DisplayRewardedVideo(std::string source, std::string uniqueId) {
  // Chosen before the watched flag is raised, since the choice reads that flag. With a limit of 3
  // and a stored 2, this request still qualifies as a faux view; counted first, it would read 3
  // and miss out.
  const RewardedFormat format = ChooseRewardedFormat();
  if (dependencies_.Analytics != nullptr) {
    if (format.UseInterstitial) {
      dependencies_.Analytics->LogInterstitial(source);
    } else {
      dependencies_.Analytics->LogRewardedVideo(source);
    }
  }
  // Raised at every request, shown or not: the faux-view count reads it.
  if (const Player* player = GameState::Player())
    Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::CreateIncrement(*player, WatchedRvFlag, 1)));
  LeaveBreadcrumb("rewarded-video-start");
  if (!format.UseInterstitial) co_return co_await DisplayRewardedAd(std::move(source), std::move(uniqueId));
  VideoAdDisplayResult result =
      co_await DisplayVideoInterstitial(std::move(uniqueId), FauxRewardedTriggerPrefix + source, false);
  // Only locals are used after the wait, so no alive check is needed here.
  result.IsRvFauxItt = true;
  // An interstitial has no separate grant signal, so having been shown is what earns the reward.
  result.ShouldReward = result.ShownSuccessfully;
  result.IsRvFauxIttHighCPM = format.IsFauxHighCPM;
  co_return result;
}

// Works like DisplayVideoInterstitial up to the show, then follows two tasks: Viewed, which ends
// the showing, and Granted, which carries the reward. The reward is given only when Granted
// completes without being cancelled.
Engine::Task<VideoAdDisplayResult> AdMediationManager::DisplayRewardedAd(std::string source, std::string uniqueId) {
  VideoAdDisplayResult result;
  result.ViewId = uniqueId;
  lastRVViewId_ = uniqueId;
  const std::weak_ptr<bool> alive = alive_;

  std::shared_ptr<AdPlacementSettings> ready = GetReadyRewardedAd();
  if (ready == nullptr) {
    const AdPlacementList list = GetMappedPlacements(AdPlacementRewardedVideo, true);
    if (list.empty()) {
      Log().Error("Can't show an rv, no ad placements exist");
      result.ErrorMessage = "no_placements";
      co_return result;
    }
    const std::shared_ptr<AdPlacementSettings>& placement = list.front();
    const std::string unit = placement->PlacementName;
    // Registered ahead of LoadRewardedAd for the same reason as in the interstitial path: the load
    // may answer during the call.
    rewardedVideoLoadedMap_.insert_or_assign(unit, Engine::Promise<bool>());
    Engine::Task<bool> load = rewardedVideoLoadedMap_.at(unit).GetTask();
    LoadRewardedAd(unit);
    std::optional<bool> answer;
    bool cancelled = false;
    try {
      answer = co_await WaitAtMost(std::move(load), RewardedLoadTimeoutMs);
    } catch (const Engine::TaskCanceledException&) {
      cancelled = true;
    }
    if (alive.expired()) {
      result.ErrorMessage = "cancelled_loading_rv";
      co_return result;
    }
    rewardedVideoLoadedMap_.erase(unit);
    result.StatsPlacementName = GetStatsPlacementName(*placement);
    if (cancelled) {
      Log().Error("Task cancelled loading ad for " + unit);
      result.ErrorMessage = "cancelled_loading_rv";
      co_return result;
    }
    if (!answer) {
      Log().Error("Timed out while loading ad for " + unit);
      result.DidTimeOut = true;
      result.ErrorMessage = "timed_out";
      co_return result;
    }
    if (!*answer) {
      Log().Error("Failed loading ad for " + unit);
      result.ErrorMessage = "failed_to_load_ad";
      co_return result;
    }
    ready = placement;
  }

  const std::string adUnitName = ready->PlacementName;
  result.StatsPlacementName = GetStatsPlacementName(*ready);
  RewardedShow show = ShowRewardedAd(adUnitName, source, uniqueId);
  AdTaskResult closed;
  try {
    closed = co_await show.Viewed;
  } catch (const Engine::TaskCanceledException&) {
    result.ErrorMessage = "cancelled_displaying_rv";
    if (alive.expired()) co_return result;
    Log().Error("Task cancelled displaying ad for " + adUnitName);
    RemoveFromViewInfoMap(adUnitName, source, uniqueId);
    co_return result;
  }
  if (alive.expired()) {
    result.ErrorMessage = "cancelled_displaying_rv";
    co_return result;
  }
  LoadRewardedAd(adUnitName);
  // The grant may come before or after the ad closes. If it is already here, the wait is skipped;
  // if not, a wait makes sense only for an ad that was shown.
  if (!show.Granted.IsCompleted()) {
    if (!closed.DidShow) {
      result.ErrorMessage = "failed_to_display";
      result.AdInfo = closed.AdInfo;
      result.ErrorInfo = closed.ErrorInfo;
      RemoveFromViewInfoMap(adUnitName, source, uniqueId);
      co_return result;
    }
    std::optional<AdTaskResult> granted;
    bool cancelled = false;
    try {
      // Passes a copy of the task, so show.Granted can still be read for its AdInfo at the end.
      granted = co_await WaitAtMost(show.Granted, RewardedGrantTimeoutMs);
    } catch (const Engine::TaskCanceledException&) {
      cancelled = true;
    }
    if (alive.expired()) {
      result.ErrorMessage = "cancelled_granting_rv";
      co_return result;
    }
    if (cancelled || !granted) {
      // The ad was seen but no grant came in time, so it counts as shown while ShouldReward and
      // FinishedSuccessfully are not set.
      result.ShownSuccessfully = true;
      if (cancelled) {
        Log().Error("Task cancelled granting ad for " + adUnitName);
        result.ErrorMessage = "cancelled_granting_rv";
      } else {
        Log().Error("Failed to complete ad - likely user closed out");
        result.ErrorMessage = "closed";
        result.AdInfo = closed.AdInfo;
        result.ErrorInfo = closed.ErrorInfo;
      }
      RemoveFromViewInfoMap(adUnitName, source, uniqueId);
      co_return result;
    }
  } else if (show.Granted.IsCanceled()) {
    // Handled before the success path because reading the result of a cancelled task would not
    // give an AdInfo.
    Log().Error("Task cancelled granting ad for " + adUnitName);
    result.ShownSuccessfully = true;
    result.ErrorMessage = "cancelled_granting_rv";
    RemoveFromViewInfoMap(adUnitName, source, uniqueId);
    co_return result;
  }
  result.FinishedSuccessfully = true;
  result.ShownSuccessfully = true;
  result.ShouldReward = true;
  // Taken from the grant and not from the close, whose AdInfo is used only when the reward is
  // missing.
  result.AdInfo = show.Granted.Result().AdInfo;
  co_return result;
}

}  // namespace Vevidu::Game

namespace Vevidu::Game {

void AdMediationManager::ShowMediationDebugger() { sdk_.ShowMediationDebugger(); }

void AdMediationManager::ShowCreativeDebugger() { sdk_.ShowCreativeDebugger(); }

}  // namespace Vevidu::Game
