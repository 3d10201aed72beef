/*
 * Brings the ad SDK up and down and routes its events to the rest of the manager. Init reads the
 * settings, waits for consent, subscribes to the events and only then starts the SDK, whose answer
 * arrives later in OnSdkInitialized. The loads that depend on experiments start once both that
 * answer and the player's configuration are in, whichever comes second. SDK events then feed
 * loading, click and revenue telemetry, and the stored promises on which display flows wait.
 * TearDown cuts the events first, then cancels whatever still waits, and finally expires alive_ so
 * that suspended work stops on resuming.
 */
#include "features/ads/AdMediationManager.h"

#include <utility>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/ComplianceManager.h"
#include "features/analytics/Stats.h"
#include "platform/ads/IAdMediation.h"
#include "player/Player.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/events/ViewEvents.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdErrorInfo;
using Platform::Ads::AdFormat;
using Platform::Ads::AdInfo;
using Platform::Ads::AdReward;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

}  // namespace

AdMediationManager::AdMediationManager(Platform::Ads::IAdMediation& sdk, AdMediationDependencies dependencies)
    : sdk_(sdk), dependencies_(std::move(dependencies)) {
  // Without an event bus, experiments reach the manager only through direct calls to
  // OnPlayerExperimentsLoaded or the HasRemoteConfigLoaded check at SDK start. The destructor must
  // unsubscribe with the same object and method pair, so change both together.
  if (dependencies_.ViewEvents != nullptr)
    game::SubscribeRemoteConfigUpdatedViewEvent(dependencies_.ViewEvents,
                                                ViewEventCallback(this, &AdMediationManager::OnRemoteConfigUpdated));
}

AdMediationManager::~AdMediationManager() {
  // The display flows end first: cancelled by the tear-down instead, they would resume their spawners inside this
  // destructor, in the middle of a restart's teardown. Their waiters hear at the next task pump.
  flows_.End();
  // A claim may outlive the manager. Clearing the shared pointer makes its Ads() return null
  // instead of a dangling address.
  if (auto held = fullScreenAd_.lock()) held->ads = nullptr;
  if (dependencies_.ViewEvents != nullptr)
    game::UnsubscribeRemoteConfigUpdatedViewEvent(dependencies_.ViewEvents,
                                                  ViewEventCallback(this, &AdMediationManager::OnRemoteConfigUpdated));
  // Also runs after an explicit TearDown. The second pass finds no MREC to hide or destroy and no
  // subscriptions left, so repeating it does no harm.
  TearDown();
}

// The caller's claim owns the shared record and the manager keeps just a weak reference to it.
// Releasing or dropping the claim therefore frees the slot without a call back into the manager.
// While the record lives, a further request gets nullopt.
std::optional<AdMediationManager::FullScreenAdClaim> AdMediationManager::ClaimFullScreenAd() {
  if (FullScreenAdUnderWay()) return std::nullopt;
  auto held = std::make_shared<FullScreenAdClaim::Held>(FullScreenAdClaim::Held{this});
  fullScreenAd_ = held;
  return FullScreenAdClaim(std::move(held));
}

void AdMediationManager::OnRemoteConfigUpdated(const game::ViewEvent& /*event*/) { OnPlayerExperimentsLoaded(); }

// A coroutine that may suspend at the consent question. Disabled ads or refused consent still end
// in true, with no callbacks registered and the SDK not started; false means missing settings or a
// manager torn down during the wait.
Engine::Task<bool> AdMediationManager::Init() {
  loadedInventory_.clear();
  globalSettings_ = AdSettings::Load();
  if (!globalSettings_) {
    Log().Error("Failed to init ad mediation - global settings could not be loaded");
    co_return false;
  }
  const auto platform = globalSettings_->PlatformSettings.find(PlatformName);
  if (platform == globalSettings_->PlatformSettings.end()) {
    Log().Error(std::string("Failed to load platform settings for ") + PlatformName);
    co_return false;
  }
  // Points into globalSettings_, so it holds only as long as that object is not replaced.
  settings_ = &platform->second;
  bool canRequestAds = settings_->Enabled;
  if (canRequestAds && dependencies_.Compliance != nullptr) {
    // Kept in the coroutine's own frame, because after the wait `this` may be gone and no member
    // may be read before the check. TearDown swaps alive_ for a new object, so this expires on a
    // tear-down as well as on destruction.
    const std::weak_ptr<bool> alive = alive_;
    ComplianceManager* compliance = dependencies_.Compliance;
    canRequestAds = co_await compliance->CanRequestAds();
    // A manager torn down meanwhile starts nothing.
    if (alive.expired()) co_return false;
  }
  if (canRequestAds) {
    ConfigureMetaCompliance();
    // Set before subscribing, as TearDown drops the subscriptions only when this flag is true.
    hasRegisteredCallbacks_ = true;
    // Must come before Initialize, or an early initialised event would find no listener and the
    // first loads would not start.
    RegisterCallbacks();
    InitMuteState();
    const std::string& key = dependencies_.MediationKey.empty() ? settings_->MediationKey : dependencies_.MediationKey;
    sdk_.Initialize(key, dependencies_.UserId, dependencies_.VerboseLogging);
    InitAmazonAPS();
    HideMRecAd();
  }
  // Outside the branch above, so the runtime pacing is read even when ads stay off for this run.
  if (!GameState::RawAdConfiguration().empty()) LoadRuntimeConfiguration(GameState::RawAdConfiguration());
  co_return true;
}

void AdMediationManager::InitMuteState() {
  SoundManager* sound = dependencies_.Sound;
  if (sound == nullptr) return;
  // The subscription reports changes, so the line after it passes on the current state; otherwise
  // the SDK would not match the device until the switch next moved.
  muteState_ = sound->OnDeviceMuteStateChanged.Subscribe([this](bool isMuted) { sdk_.SetMuted(isMuted); });
  sdk_.SetMuted(sound->IsDeviceMuted());
}

void AdMediationManager::ConfigureMetaCompliance() {
  // Only the stand-in audience network's data-processing option would follow; nothing on this platform takes it.
  if (sdk_.AdditionalConsentStatus(MetaAdditionalConsentProvider) == Platform::Ads::ConsentAnswer::No)
    Log().Info("Meta additional consent refused: limited data use");
}

// The handlers capture `this`, so their subscriptions are kept in callbacks_ and must not outlive
// the manager. The view ids are read when an event fires, not when it is subscribed, so a click is
// reported under the view id noted last for its format.
void AdMediationManager::RegisterCallbacks() {
  auto& interstitial = sdk_.Events(AdFormat::Interstitial);
  auto& rewarded = sdk_.Events(AdFormat::Rewarded);
  auto& appOpen = sdk_.Events(AdFormat::AppOpen);
  auto& banner = sdk_.PlacedEvents(AdFormat::Banner);
  auto& mrec = sdk_.PlacedEvents(AdFormat::MRec);
  // The country is stored first, so it is already there for the work that OnSdkInitialized starts.
  callbacks_.push_back(sdk_.Initialized().Subscribe([this](const Platform::Ads::SdkConfiguration& configuration) {
    sdkCountryCode_ = configuration.countryCode;
    OnSdkInitialized();
  }));
  callbacks_.push_back(interstitial.loaded.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { OnInterstitialAdReady(unit, info); }));
  callbacks_.push_back(interstitial.loadFailed.Subscribe(
      [this](const std::string& unit, const AdErrorInfo& error) { OnInterstitialAdLoadFailed(unit, error); }));
  callbacks_.push_back(interstitial.clicked.Subscribe([this](const std::string& unit, const AdInfo& info) {
    OnAdClickedEvent(unit, info, lastITTViewId_, StatsAction::interstitial_clicked);
  }));
  callbacks_.push_back(interstitial.hidden.Subscribe([this](const std::string& unit, const AdInfo& info) {
    Log().Info("Finished showing interstitial ad " + unit);
    CompleteShow(interstitialViewed_, {true, info, std::nullopt});
  }));
  // Ends the same wait as the hidden event, but with DidShow false and the error attached, so a
  // failed display does not leave its flow waiting.
  callbacks_.push_back(interstitial.displayFailed.Subscribe(
      [this](const std::string& unit, const AdErrorInfo& error, const AdInfo& info) {
        LogMaxError("Failed to display interstitial ad", unit, error);
        CompleteShow(interstitialViewed_, {false, info, error});
      }));
  callbacks_.push_back(interstitial.revenuePaid.Subscribe([this](const std::string& unit, const AdInfo& info) {
    OnAdRevenuePaidEvent("INTERSTITIAL", unit, info, nullptr);
  }));
  callbacks_.push_back(rewarded.loaded.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { OnRewardedAdReady(unit, info); }));
  callbacks_.push_back(rewarded.loadFailed.Subscribe(
      [this](const std::string& unit, const AdErrorInfo& error) { OnRewardedAdLoadFailed(unit, error); }));
  callbacks_.push_back(rewarded.clicked.Subscribe([this](const std::string& unit, const AdInfo& info) {
    OnAdClickedEvent(unit, info, lastRVViewId_, StatsAction::rewarded_clicked);
  }));
  callbacks_.push_back(rewarded.revenuePaid.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { OnAdRevenuePaidEvent("REWARDED", unit, info, nullptr); }));
  // A rewarded ad has two separate waits: this one for the close, and rewardedVideoGrantPromise_
  // for the reward. Closing does not imply a reward, so the grant is left untouched here.
  callbacks_.push_back(rewarded.hidden.Subscribe([this](const std::string& unit, const AdInfo& info) {
    Log().Error("Rewarded video closed " + unit);
    CompleteShow(rewardedInterstitialViewed_, {true, info, std::nullopt});
  }));
  callbacks_.push_back(
      rewarded.displayFailed.Subscribe([this](const std::string& unit, const AdErrorInfo& error, const AdInfo& info) {
        LogMaxError("Rewarded video failed to display", unit, error);
        CompleteShow(rewardedInterstitialViewed_, {false, info, error});
      }));
  callbacks_.push_back(
      rewarded.rewardReceived.Subscribe([this](const std::string& unit, const AdReward&, const AdInfo& info) {
        Log().Error("Rewarded video completed " + unit);
        CompleteShow(rewardedVideoGrantPromise_, {true, info, std::nullopt});
      }));
  callbacks_.push_back(banner.revenuePaid.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { OnAdRevenuePaidEvent("BANNER", unit, info, nullptr); }));
  callbacks_.push_back(banner.clicked.Subscribe([this](const std::string& unit, const AdInfo& info) {
    OnAdClickedEvent(unit, info, lastBannerViewId_, StatsAction::banner_clicked);
  }));
  // Each load counts as a new impression under a fresh id, which later MREC clicks carry until the
  // next load replaces it.
  callbacks_.push_back(mrec.loaded.Subscribe([this](const std::string& unit, const AdInfo& info) {
    lastMRecViewId_ = Common::Guid::NewGuid();
    Stats::Count(StatsAction::mrec_impression, {{StatsProp::placement, info.placement},
                                                {StatsProp::ad_source, info.networkName},
                                                {StatsProp::ad_unit_name, unit},
                                                {StatsProp::ad_id, lastMRecViewId_}});
  }));
  callbacks_.push_back(mrec.loadFailed.Subscribe([](const std::string& unit, const AdErrorInfo& error) {
    Log().Error("Failed to load MREC ad " + unit + " - " + error.ToString());
  }));
  callbacks_.push_back(mrec.revenuePaid.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { OnAdRevenuePaidEvent("MREC", unit, info, nullptr); }));
  callbacks_.push_back(mrec.clicked.Subscribe([this](const std::string& unit, const AdInfo& info) {
    OnAdClickedEvent(unit, info, lastMRecViewId_, StatsAction::mrec_clicked);
  }));
  callbacks_.push_back(appOpen.clicked.Subscribe([this](const std::string& unit, const AdInfo& info) {
    OnAdClickedEvent(unit, info, lastAppOpenViewId_, StatsAction::app_open_ad_clicked);
  }));
  callbacks_.push_back(appOpen.revenuePaid.Subscribe(
      [this](const std::string& unit, const AdInfo& info) { OnAdRevenuePaidEvent("APP_OPEN", unit, info, nullptr); }));
  RegisterPlacedCallbacks();
}

// If the configuration is already loaded, the experiment-dependent work starts here; otherwise
// OnPlayerExperimentsLoaded starts it later. The default units load either way, so they do not
// wait for experiments.
void AdMediationManager::OnSdkInitialized() {
  isInitialized_ = true;
  const bool experimentsReady =
      isExperimentStateReady_ || (dependencies_.HasRemoteConfigLoaded && dependencies_.HasRemoteConfigLoaded());
  if (experimentsReady && globalSettings_) OnExperimentsLoadedAndSdkInitialized();
  LoadRewardedAd(GetDefaultRewardedAdId());
  LoadInterstitial(GetDefaultInterstitialAdId());
  ShowAppOpenAdAtSdkStart();
  LogSDKVersion();
}

void AdMediationManager::ShowAppOpenAdAtSdkStart() {
  if (!dependencies_.LastSuspendDuration) return;
  const float suspended = dependencies_.LastSuspendDuration();
  // The text appears only when an app-open ad may show for this suspend time, while the show
  // itself is requested regardless and decides again from the same duration.
  if (CanShowAppOpenAd(suspended) && dependencies_.ShowAdLoadingText) dependencies_.ShowAdLoadingText();
  ShowAppOpenAdIfReady(suspended);
}

// Before the SDK is ready this only records the fact, which OnSdkInitialized then picks up.
// Afterwards every update runs the loads again, so whatever they call must bear repetition.
void AdMediationManager::OnPlayerExperimentsLoaded() {
  isExperimentStateReady_ = true;
  if (isInitialized_ && globalSettings_) OnExperimentsLoadedAndSdkInitialized();
}

void AdMediationManager::OnExperimentsLoadedAndSdkInitialized() {
  // The platforms hear of the experiments before the unit ids below are looked up.
  for (auto& [name, platform] : globalSettings_->PlatformSettings) platform.OnPlayerExperimentsLoaded();
  // The high-CPM units are always in use.
  LoadInterstitial(GetHighCPMInterstitialAdId());
  LoadRewardedAd(GetHighCPMRewardedAdId());
  if (ExperimentVariant("mrec_ads") >= 1) InitializeMRecAdIfNotInitialized();
  if (ExperimentVariant("app_open_ads") >= 1) LoadAppOpenAd();
}

void AdMediationManager::LogSDKVersion() {
  if (dependencies_.Analytics == nullptr) return;
  dependencies_.Analytics->SetPlayerProperty("max_sdk_version", sdk_.SdkVersion());
  for (const auto& network : sdk_.MediatedNetworks())
    dependencies_.Analytics->SetPlayerProperty("max_adapter_version_" + network.name, network.adapterVersion);
}

// The lower bound of each bucket is inclusive: 39 is low, 40 and 69 are medium, 70 is high. A
// score of 55 gives "user_quality:medium" and "user_quality_rating:55"; without a player record
// the score is 0, hence low.
std::vector<std::string> AdMediationManager::MaxTargettingKeywords() const {
  const auto* record = GameState::PlayerRecord();
  const std::int32_t score = record != nullptr ? record->itt_quality_score() : 0;
  const char* bucket = score < 40 ? "low" : score < 70 ? "medium" : "high";
  return {std::string("user_quality:") + bucket, "user_quality_rating:" + std::to_string(score)};
}

// Without a player the variant is 0, which keeps features tested with `>= 1` off.
std::int32_t AdMediationManager::ExperimentVariant(const std::string& name) const {
  const auto* player = GameState::Player();
  return player != nullptr ? player->GetExperimentVariant(name, 0) : 0;
}

std::string AdMediationManager::RemoteString(const std::string& key) const {
  return dependencies_.RemoteString ? dependencies_.RemoteString(key) : std::string();
}

// An empty promise means nobody waits, so a stray or repeated SDK event is ignored.
void AdMediationManager::CompleteShow(std::optional<Engine::Promise<AdTaskResult>>& promise, AdTaskResult result) {
  if (!promise) return;
  // Emptied first: whoever resumes may start the next show.
  Engine::Promise<AdTaskResult> waiting = *promise;
  promise.reset();
  waiting.TrySetResult(std::move(result));
}

void AdMediationManager::TearDown() {
  if (hasRegisteredCallbacks_) {
    if (auto mrec = GetFirstEnabledMappedPlacement(AdPlacementMRec); mrec && isMRecInitted_)
      sdk_.HidePlaced(AdFormat::MRec, mrec->PlacementName);
    // Dropped before the promises are cancelled, so no SDK event can reach a manager that is half
    // torn down.
    callbacks_.clear();
    muteState_.Reset();
  }
  for (auto* promise : {&interstitialViewed_, &rewardedInterstitialViewed_, &rewardedVideoGrantPromise_})
    if (*promise) (*promise)->TrySetCanceled();
  for (auto* promise : {&apsBannerRequestComplete_, &apsVideoInterstitialRequestComplete_,
                        &apsStaticInterstitialRequestComplete_, &apsRewardedVideoRequestComplete_})
    if (*promise) (*promise)->TrySetCanceled();
  // Cancelling may resume a waiter at once, and that waiter could touch the maps. The promises are
  // copied out first, so no map is being iterated at that moment.
  std::vector<Engine::Promise<bool>> waiters;
  for (auto& [unit, promise] : interstitialLoadedMap_) waiters.push_back(promise);
  for (auto& [unit, promise] : rewardedVideoLoadedMap_) waiters.push_back(promise);
  for (auto& promise : waiters) promise.TrySetCanceled();
  interstitialLoadedMap_.clear();
  rewardedVideoLoadedMap_.clear();
  if (settings_ != nullptr && isMRecInitted_) {
    if (auto mrec = GetFirstEnabledMappedPlacement(AdPlacementMRec)) sdk_.Destroy(AdFormat::MRec, mrec->PlacementName);
    // Stops a second call from destroying the MREC again.
    isMRecInitted_ = false;
  }
  // Replacing the object expires the weak references taken so far, such as the one Init holds
  // across its consent wait.
  alive_ = std::make_shared<bool>(true);
}

}  // namespace Vevidu::Game
