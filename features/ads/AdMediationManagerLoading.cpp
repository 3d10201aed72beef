// The loading half of the ad manager: ad unit ids, loads, their answers,
// retries, the CPM of each loaded unit and the ready lookups.
#include <algorithm>
#include <cmath>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/AdMediationManager.h"
#include "features/analytics/Stats.h"
#include "platform/ads/IAdMediation.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdErrorInfo;
using Platform::Ads::AdFormat;
using Platform::Ads::AdInfo;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

// The names that differ between the two full-screen formats.
struct FormatNames {
  const char* readyLog;
  const char* missingIdLog;
  const char* failedLog;
  // Prefix of the key under which the player's CPM averages are looked up. ReadyProperties appends
  // "_high" or "_default", giving for example "rv_high" or "itt_default".
  const char* category;
  // The High actions are counted in addition to the plain ones, so a high CPM unit that loads
  // raises both succeeded and succeededHigh, and the plain totals cover both kinds of unit.
  StatsAction started, startedHigh, succeeded, succeededHigh, failed, failedHigh;
};

// Both sets are function statics, so the returned reference stays valid for the whole run and
// callers may hold it without copying.
const FormatNames& NamesOf(bool rewarded) {
  static const FormatNames kRewarded = {"Rewarded ad ready ",
                                        "Can't load rewarded video without ad unit id: ",
                                        "Failed to load rewarded ad",
                                        "rv",
                                        StatsAction::rewarded_load_started,
                                        StatsAction::rewarded_load_started_highcpm,
                                        StatsAction::rewarded_load_succeeded,
                                        StatsAction::rewarded_load_succeeded_highcpm,
                                        StatsAction::rewarded_load_failed,
                                        StatsAction::rewarded_load_failed_highcpm};
  static const FormatNames kInterstitial = {"Interstitial ad ready ",
                                            "Can't load interstitial without ad unit id: ",
                                            "Failed to load interstitial ad",
                                            "itt",
                                            StatsAction::interstitial_load_started,
                                            StatsAction::interstitial_load_started_highcpm,
                                            StatsAction::interstitial_load_succeeded,
                                            StatsAction::interstitial_load_succeeded_highcpm,
                                            StatsAction::interstitial_load_failed,
                                            StatsAction::interstitial_load_failed_highcpm};
  return rewarded ? kRewarded : kInterstitial;
}

// Fire and forget: the command's task goes to WrapErrors and nobody awaits it, so callers inside
// ad callbacks carry on at once and can't rely on the command having run.
void EnqueueQuietly(game::PlayerCommand command) {
  Common::TaskExtensions::WrapErrors(game::Enqueue(std::move(command)));
}

// Waits, then loads again, unless the manager went meanwhile.
Engine::Task<void> RetryLater(std::weak_ptr<bool> alive, double delaySeconds, std::function<void()> load) {
  // The delay is given in seconds and converted to whole milliseconds, so 2.0 becomes 2000.
  co_await Engine::Delay(static_cast<int>(delaySeconds * 1000));
  // The check has to come after the wait. The load callback holds a raw pointer to the manager,
  // and the expired weak pointer is the sign that this pointer must no longer be used.
  if (!alive.expired()) load();
}

// What a ready ad reports: its unit and network, and the player's recent eCPM
// averages of its category when a player is loaded.
StatsProperties ReadyProperties(const FormatNames& names, bool high, const std::string& adUnitId, const AdInfo& adInfo,
                                const Player* player) {
  const std::string category = std::string(names.category) + (high ? "_high" : "_default");
  // The revenue is scaled by a thousand to give an eCPM: an ad reporting 0.012 is sent as 12.
  // TrackVideoAdAvailable, in contrast, gets the unscaled revenue.
  StatsProperties properties = {{StatsProp::ad_id, adUnitId},
                                {StatsProp::ad_source, adInfo.networkName},
                                {StatsProp::ad_unit_name, adInfo.adUnitId},
                                {StatsProp::estimated_ecpm, adInfo.revenue * 1000}};
  // Without a player there is no CPM history to read, so the averages are left out entirely
  // instead of being sent as zero.
  if (player == nullptr) return properties;
  for (const auto& [prop, samples] : {std::pair{StatsProp::average_1, 1}, std::pair{StatsProp::average_3, 3},
                                      std::pair{StatsProp::average_5, 5}, std::pair{StatsProp::average_10, 10}})
    properties[prop] = player->GetAverageCPM(category, samples);
  return properties;
}

}  // namespace

// Gives an empty string after logging when no enabled placement is mapped. LoadRewardedAd refuses
// an empty id, so passing this answer straight on starts no load.
std::string AdMediationManager::GetDefaultRewardedAdId() {
  if (auto placement = GetFirstEnabledMappedPlacement(AdPlacementRewardedVideo)) return placement->PlacementName;
  Log().Error(std::string("failed to find enabled rewarded placement for ") + AdPlacementRewardedVideo);
  return {};
}

std::string AdMediationManager::GetDefaultInterstitialAdId() {
  if (auto placement = GetFirstEnabledMappedPlacement(AdPlacementOtherInterstitial)) return placement->PlacementName;
  Log().Error(std::string("failed to find enabled interstitial placement for ") + AdPlacementOtherInterstitial);
  return {};
}

// Reads the separate high CPM placement and doesn't fall back to the default one. An empty result
// means that no enabled high CPM placement was found.
std::string AdMediationManager::GetHighCPMRewardedAdId() {
  if (auto placement = GetFirstEnabledMappedPlacement(AdPlacementHighCPMRewardedVideo)) return placement->PlacementName;
  Log().Error(std::string("failed to find enabled highcpm rewarded placement for ") + AdPlacementHighCPMRewardedVideo);
  return {};
}

std::string AdMediationManager::GetHighCPMInterstitialAdId() {
  if (auto placement = GetFirstEnabledMappedPlacement(AdPlacementHighCPMInterstitial)) return placement->PlacementName;
  Log().Error(std::string("failed to find enabled highcpm interstitial placement for ") +
              AdPlacementHighCPMInterstitial);
  return {};
}

// Starts one load and returns without waiting; the outcome arrives through OnRewardedAdReady or
// OnRewardedAdLoadFailed. The id is taken by value because a remote override may replace it.
void AdMediationManager::LoadRewardedAd(std::string adUnitId) {
  const FormatNames& names = NamesOf(true);
  if (adUnitId.empty()) {
    Log().Error(names.missingIdLog + adUnitId);
    return;
  }
  // The override key is built from the requested id: for a unit "abc" the remote string
  // "abc_override" is read. An empty value keeps the requested id.
  const std::string overrideId = RemoteString(adUnitId + "_override");
  if (!overrideId.empty()) {
    AssertOverrideExists(adUnitId, overrideId);
    adUnitId = overrideId;
  }
  // Built after the override is applied, so the stats, the high CPM test, the APS request and the
  // load all speak of the unit that is really requested.
  const StatsProperties properties = {{StatsProp::ad_id, adUnitId}};
  Stats::Count(names.started, properties);
  if (IsAdUnitHighcpm(adUnitId)) Stats::Count(names.startedHigh, properties);
  // The APS request is started ahead of the load but not awaited, so the load doesn't depend on it
  // having finished.
  Common::TaskExtensions::WrapErrors(RequestAmazonAPSRewardedVideoAd(adUnitId));
  sdk_.Load(AdFormat::Rewarded, adUnitId);
}

// Follows the same steps as LoadRewardedAd with the interstitial names, APS request and format. A
// change to the override or the stats order in one of them usually belongs in the other too.
void AdMediationManager::LoadInterstitial(std::string adUnitId) {
  const FormatNames& names = NamesOf(false);
  if (adUnitId.empty()) {
    Log().Error(names.missingIdLog + adUnitId);
    return;
  }
  const std::string overrideId = RemoteString(adUnitId + "_override");
  if (!overrideId.empty()) {
    AssertOverrideExists(adUnitId, overrideId);
    adUnitId = overrideId;
  }
  const StatsProperties properties = {{StatsProp::ad_id, adUnitId}};
  Stats::Count(names.started, properties);
  if (IsAdUnitHighcpm(adUnitId)) Stats::Count(names.startedHigh, properties);
  Common::TaskExtensions::WrapErrors(RequestAmazonAPSInterstitialAd(adUnitId));
  sdk_.Load(AdFormat::Interstitial, adUnitId);
}

// Closes a load that succeeded: records the unit for GetBestInventory, counts the stats, releases
// a waiter from WaitForRewardedLoad and clears the retry count. Works without a player, in which
// case the averages and the high CPM command are skipped.
void AdMediationManager::OnRewardedAdReady(const std::string& adUnitId, const AdInfo& adInfo) {
  const FormatNames& names = NamesOf(true);
  Log().Info(names.readyLog + adUnitId);
  const bool high = IsAdUnitHighcpm(adUnitId);
  auto* player = GameState::Player();
  const StatsProperties properties = ReadyProperties(names, high, adUnitId, adInfo, player);
  TrackVideoAdAvailable(adUnitId, adInfo.revenue, true);
  Stats::Count(names.succeeded, properties);
  if (high) {
    Stats::Count(names.succeededHigh, properties);
    if (player != nullptr) EnqueueQuietly(LogHighCPMCommand::Create(true));
  }
  // Extracting takes the promise out of the map before it is resolved. Code resumed by the result
  // can therefore wait for the same unit again and gets a new promise, not the finished one. With
  // no waiter the node is empty and nothing happens.
  if (auto waiter = rewardedVideoLoadedMap_.extract(adUnitId)) waiter.mapped().TrySetResult(true);
  // A success gives the unit its full set of retries back; ScheduleRetry counts only failures
  // since the last ready ad.
  rewardedVideoRetryAttemptMap_[adUnitId] = 0;
}

// Differs from the rewarded counterpart in one point: a high CPM interstitial also reports
// positive feedback to the interstitial quality score.
void AdMediationManager::OnInterstitialAdReady(const std::string& adUnitId, const AdInfo& adInfo) {
  const FormatNames& names = NamesOf(false);
  Log().Info(names.readyLog + adUnitId);
  const bool high = IsAdUnitHighcpm(adUnitId);
  auto* player = GameState::Player();
  const StatsProperties properties = ReadyProperties(names, high, adUnitId, adInfo, player);
  TrackVideoAdAvailable(adUnitId, adInfo.revenue, false);
  Stats::Count(names.succeeded, properties);
  if (high) {
    Stats::Count(names.succeededHigh, properties);
    if (player != nullptr) {
      LogIttFeedback(true);
      EnqueueQuietly(LogHighCPMCommand::Create(false));
    }
  }
  if (auto waiter = interstitialLoadedMap_.extract(adUnitId)) waiter.mapped().TrySetResult(true);
  interstitialRetryAttemptMap_[adUnitId] = 0;
}

// Counts the failure, answers a waiter and then plans another attempt. The error code, message and
// load failure details go into the stats so that failures can be told apart there.
void AdMediationManager::OnRewardedAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& errorInfo) {
  const FormatNames& names = NamesOf(true);
  LogMaxError(names.failedLog, adUnitId, errorInfo);
  const StatsProperties properties = {{StatsProp::ad_id, adUnitId},
                                      {StatsProp::error, static_cast<std::int32_t>(errorInfo.code)},
                                      {StatsProp::message, errorInfo.message},
                                      {StatsProp::error_details, errorInfo.adLoadFailureInfo}};
  Stats::Count(names.failed, properties);
  if (IsAdUnitHighcpm(adUnitId)) Stats::Count(names.failedHigh, properties);
  // The waiter hears false on the first failure, even though a retry may follow. A later success
  // of that retry reaches only those who called WaitForRewardedLoad again in between.
  if (auto waiter = rewardedVideoLoadedMap_.extract(adUnitId)) waiter.mapped().TrySetResult(false);
  ScheduleRetry(adUnitId, true);
}

// Works like the rewarded counterpart, except that a no-fill on a high CPM unit also lowers to a
// negative report for the interstitial quality score. Other errors leave the score untouched.
void AdMediationManager::OnInterstitialAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& errorInfo) {
  const FormatNames& names = NamesOf(false);
  LogMaxError(names.failedLog, adUnitId, errorInfo);
  const StatsProperties properties = {{StatsProp::ad_id, adUnitId},
                                      {StatsProp::error, static_cast<std::int32_t>(errorInfo.code)},
                                      {StatsProp::message, errorInfo.message},
                                      {StatsProp::error_details, errorInfo.adLoadFailureInfo}};
  Stats::Count(names.failed, properties);
  if (IsAdUnitHighcpm(adUnitId)) {
    // The quality score must hear of the no-fill before the stat is counted.
    if (IsNoFillError(errorInfo.code) && GameState::Player() != nullptr) LogIttFeedback(false);
    Stats::Count(names.failedHigh, properties);
  }
  if (auto waiter = interstitialLoadedMap_.extract(adUnitId)) waiter.mapped().TrySetResult(false);
  ScheduleRetry(adUnitId, false);
}

// Plans the next load of a unit after a failure, or gives up once the unit has used its attempts.
// The counts are kept per unit and per format, and only the ready callbacks set them back to zero.
void AdMediationManager::ScheduleRetry(const std::string& adUnitId, bool isRewarded) {
  auto& attempts = isRewarded ? rewardedVideoRetryAttemptMap_ : interstitialRetryAttemptMap_;
  // A unit seen for the first time starts from a default zero, so its first failure gives 1.
  const std::int32_t n = ++attempts[adUnitId];
  double delay = 0;
  // Without the experiment the wait doubles: failures 1, 2 and 3 in a row wait 2, 4 and 8 seconds,
  // and the fourth schedules nothing.
  if (ExperimentVariant("ad_retry_linear_01") < 1) {
    if (n > 3) return;
    delay = std::pow(2.0, std::min(6, n));
  } else {
    // With the experiment the wait is constant and the limit depends on the format. The comparison
    // is strict, so a failure whose number equals the limit still gets its retry.
    if (n > (isRewarded ? LinearRetryRVMax : LinearRetryITTMax)) return;
    delay = LinearBackoffRetryRate;
  }
  // The lambda copies the unit id, as the caller's reference may be gone when the delay ends. It
  // goes back through the load methods, so a retry reads the override again and counts as a
  // started load in the stats.
  Common::TaskExtensions::WrapErrors(RetryLater(alive_, delay, [this, adUnitId, isRewarded] {
    if (isRewarded)
      LoadRewardedAd(adUnitId);
    else
      LoadInterstitial(adUnitId);
  }));
}

// Takes the general load failure code as a no-fill too, so both codes give negative quality
// feedback in OnInterstitialAdLoadFailed.
bool AdMediationManager::IsNoFillError(int code) {
  return code == Platform::Ads::AdErrorCodes::NoFill || code == Platform::Ads::AdErrorCodes::AdLoadFailed;
}

void AdMediationManager::LogIttFeedback(bool successful) {
  if (GameState::Player() == nullptr) return;
  EnqueueQuietly(LogIttQualityCommand::Create(successful));
}

// Keeps one entry per unit: a newer load of the same unit overwrites the older value and gets a
// new Guid. The number stored as CPM is the raw revenue of the ad, which serves for comparing
// entries with each other.
void AdMediationManager::TrackVideoAdAvailable(const std::string& adUnitId, double cpm, bool isRewarded) {
  loadedInventory_[adUnitId] = {isRewarded, adUnitId, cpm, Common::Guid::NewGuid()};
}

// Finds the recorded entry with the highest CPM among the allowed formats, or nothing when none
// qualifies. It reads only the records and doesn't ask the SDK, so callers must still check that
// the ad is ready.
std::optional<AvailableVideoInventory> AdMediationManager::GetBestInventory(bool allowRewarded,
                                                                            bool requireRewarded) const {
  std::optional<AvailableVideoInventory> best;
  for (const auto& [unit, entry] : loadedInventory_) {
    // requireRewarded wins over allowRewarded: when set, only rewarded entries count. Otherwise
    // interstitials always qualify and rewarded ones only if allowed, so (false, false) means
    // interstitials alone.
    const bool candidate = requireRewarded ? entry.IsRewarded : (!entry.IsRewarded || allowRewarded);
    // The strict comparison keeps the entry met first on a tie.
    if (candidate && (!best || entry.CPM > best->CPM)) best = entry;
  }
  return best;
}

// Picks the placement to show. The best recorded unit comes first if it is in the list and the SDK
// confirms it; otherwise the first ready placement in list order wins, so the order of the list is
// the priority. Returns null when nothing is ready.
std::shared_ptr<AdPlacementSettings> AdMediationManager::FirstReady(
    const AdPlacementList& placements, bool rewarded, const std::optional<AvailableVideoInventory>& best) {
  const AdFormat format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
  if (best) {
    for (const auto& placement : placements)
      if (placement->PlacementName == best->AdUnitId && sdk_.IsReady(format, placement->PlacementName))
        return placement;
  }
  for (const auto& placement : placements)
    if (sdk_.IsReady(format, placement->PlacementName)) return placement;
  return nullptr;
}

// The experiment only adds a preferred unit. Without it, or with no recorded interstitial, the
// choice rests on the order of the placement list alone.
std::shared_ptr<AdPlacementSettings> AdMediationManager::GetReadyInterstitial() {
  std::optional<AvailableVideoInventory> best;
  if (ExperimentVariant("optimize_video_ads_cpm_01") > 0) best = GetBestInventory(false, false);
  return FirstReady(GetHighCPMAndDefaultInterstitialAdPlacements(false), false, best);
}

std::shared_ptr<AdPlacementSettings> AdMediationManager::GetReadyRewardedAd() {
  std::optional<AvailableVideoInventory> best;
  if (ExperimentVariant("optimize_video_ads_cpm_01") > 0) best = GetBestInventory(true, true);
  if (best && !best->IsRewarded) best.reset();
  return FirstReady(GetHighCPMAndDefaultRewardedAdPlacements(false), true, best);
}

// Looks at the high CPM placements only, in their order and without the recorded CPM values. Null
// means that none of them is ready, even if a default interstitial is.
std::shared_ptr<AdPlacementSettings> AdMediationManager::GetHighCPMReadyInterstitial() {
  return FirstReady(GetMappedPlacements(AdPlacementHighCPMInterstitial, false), false, std::nullopt);
}

std::shared_ptr<AdPlacementSettings> AdMediationManager::GetHighCPMReadyRewardedAd() {
  return FirstReady(GetMappedPlacements(AdPlacementHighCPMRewardedVideo, false), true, std::nullopt);
}

// Creates the MRec view at most once while the flag is set, so the show, pause and reload methods
// can call it each time. The flag is left unset when settings or an enabled placement are missing,
// so a later call can still succeed.
void AdMediationManager::InitializeMRecAdIfNotInitialized() {
  if (isMRecInitted_ || settings_ == nullptr || !settings_->Enabled) return;
  auto mrec = GetFirstEnabledMappedPlacement(AdPlacementMRec);
  if (mrec == nullptr) return;
  isMRecInitted_ = true;
  sdk_.Create(AdFormat::MRec, mrec->PlacementName, GetMRecPosition());
}

// Indexing creates the promise if the unit has none yet. Ask before the load is answered: a
// promise made after the callback has run stays open until the unit's next answer.
Engine::Task<bool> AdMediationManager::WaitForInterstitialLoad(const std::string& adUnitId) {
  return interstitialLoadedMap_[adUnitId].GetTask();
}

Engine::Task<bool> AdMediationManager::WaitForRewardedLoad(const std::string& adUnitId) {
  return rewardedVideoLoadedMap_[adUnitId].GetTask();
}

// Returns two tasks, one for the grant and one for the end of the view. Each call replaces both
// promises, so only one rewarded show can be tracked at a time.
AdMediationManager::RewardedShow AdMediationManager::ShowRewardedAd(const std::string& adUnitId,
                                                                    const std::string& trigger,
                                                                    const std::string& viewId) {
  rewardedVideoGrantPromise_.emplace();
  rewardedInterstitialViewed_.emplace();
  // The promises, tasks, view id and view info are all in place before Show, so a callback that
  // fires during that call already finds them.
  RewardedShow show{rewardedVideoGrantPromise_->GetTask(), rewardedInterstitialViewed_->GetTask()};
  lastRVViewId_ = viewId;
  AddToViewInfoMap(adUnitId, trigger, viewId);
  sdk_.Show(AdFormat::Rewarded, adUnitId, trigger);
  return show;
}

// Has a single task, since there is no reward to grant. As with the rewarded show, the promise and
// the view data are set up before the SDK is called, and a new call replaces the earlier promise.
Engine::Task<AdMediationManager::AdTaskResult> AdMediationManager::ShowInterstitial(const std::string& adUnitId,
                                                                                    const std::string& trigger,
                                                                                    const std::string& viewId) {
  interstitialViewed_.emplace();
  Engine::Task<AdTaskResult> viewed = interstitialViewed_->GetTask();
  lastITTViewId_ = viewId;
  AddToViewInfoMap(adUnitId, trigger, viewId);
  sdk_.Show(AdFormat::Interstitial, adUnitId, trigger);
  return viewed;
}

}  // namespace Vevidu::Game
