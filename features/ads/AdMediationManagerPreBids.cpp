/*
 * Asks the Amazon APS pre-bidder for a bid and hands the answer to the ad SDK as a local extra
 * parameter of the ad unit. InitAmazonAPS has to succeed first; until then requests answer false.
 * The four request methods fill in a format record and pick a promise of their own, then share
 * RequestPreBid, a coroutine that waits on that promise until the pre-bidder's callback completes
 * it. A result of true means that a bid was stored; errors, a missing slot and cancellation give
 * false.
 */
#include <cmath>
#include <string>
#include <variant>

#include "engine/core/Logger.h"
#include "features/ads/AdMediationManager.h"
#include "platform/ads/IAdMediation.h"
#include "platform/ads/StandInPreBidder.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

}  // namespace

// What tells one pre-bid format from another: its slot, size and log texts.
struct AdMediationManager::PreBidFormat {
  std::string operation;  // "RequestAmazonAPSBannerAd"
  std::string adName;     // "banner ad"
  std::string slotName;
  Platform::Ads::BidRequest::Kind kind = Platform::Ads::BidRequest::Kind::DisplayBanner;
  int width = 0;
  int height = 0;
  // The last log line's own wording: the rewarded one drops "ad".
  std::string failedLoadingName;
};

// A run without settings, app id or pre-bidder clears the flag, which makes RequestPreBid answer
// false without asking for a bid.
void AdMediationManager::InitAmazonAPS() {
  Platform::Ads::StandInPreBidder* preBidder = dependencies_.PreBidder;
  if (settings_ == nullptr || settings_->AmazonAPSAppId.empty() || preBidder == nullptr) {
    isAmazonAPSInitialized_ = false;
    return;
  }
  preBidder->Initialize(settings_->AmazonAPSAppId);
  preBidder->SetMediationNetwork(AdPlatformAppLovin);
  preBidder->SetTestMode(dependencies_.AdTestMode);
  preBidder->EnableLogging(true);
  isAmazonAPSInitialized_ = true;
  SetAmazonAPSContextualParams();
}

// Sends the session length in whole seconds, cut and not rounded: 12.9 becomes "12". RequestPreBid
// repeats this before each bid so that the value is current; without a duration callback it is
// "0".
void AdMediationManager::SetAmazonAPSContextualParams() {
  if (dependencies_.PreBidder == nullptr) return;
  const double seconds = dependencies_.SessionDuration ? dependencies_.SessionDuration() : 0.0;
  dependencies_.PreBidder->AddCustomAttribute("sessDuration",
                                              std::to_string(static_cast<long long>(std::trunc(seconds))));
}

// Tablets get their own slot and the 728 by 90 size, other devices 320 by 50; slot and size have
// to change together.
Engine::Task<bool> AdMediationManager::RequestAmazonAPSBannerAd(std::string adUnitId) {
  const bool tablet = sdk_.IsTablet();
  const PreBidFormat format{"RequestAmazonAPSBannerAd",
                            "banner ad",
                            tablet ? "banner_tablet" : "banner",
                            Platform::Ads::BidRequest::Kind::DisplayBanner,
                            tablet ? 728 : 320,
                            tablet ? 90 : 50,
                            "banner ad"};
  return RequestPreBid(format, std::move(adUnitId), apsBannerRequestComplete_);
}

// Allows one attempt: the flag goes up before the request, so a failed attempt uses it up too, and
// later calls answer false without asking for a bid.
Engine::Task<bool> AdMediationManager::RequestAmazonAPSInterstitialAd(std::string adUnitId) {
  if (hasRequestedAmazonAPSInterstitial_) return Engine::Task<bool>::FromResult(false);
  hasRequestedAmazonAPSInterstitial_ = true;
  return RequestAmazonAPSVideoInterstitialAd(std::move(adUnitId));
}

Engine::Task<bool> AdMediationManager::RequestAmazonAPSVideoInterstitialAd(std::string adUnitId) {
  const PreBidFormat format{"RequestAmazonAPSVideoInterstitialAd",
                            "video interstitial ad",
                            "video_interstitial",
                            Platform::Ads::BidRequest::Kind::Video,
                            320,
                            480,
                            "video interstitial ad"};
  return RequestPreBid(format, std::move(adUnitId), apsVideoInterstitialRequestComplete_);
}

Engine::Task<bool> AdMediationManager::RequestAmazonAPSStaticInterstitialAd(std::string adUnitId) {
  const PreBidFormat format{"RequestAmazonAPSStaticInterstitialAd",
                            "static interstitial ad",
                            "static_interstitial",
                            Platform::Ads::BidRequest::Kind::Interstitial,
                            0,
                            0,
                            "static interstitial ad"};
  return RequestPreBid(format, std::move(adUnitId), apsStaticInterstitialRequestComplete_);
}

Engine::Task<bool> AdMediationManager::RequestAmazonAPSRewardedVideoAd(std::string adUnitId) {
  if (hasRequestedAmazonAPSRewardedVideo_) return Engine::Task<bool>::FromResult(false);
  hasRequestedAmazonAPSRewardedVideo_ = true;
  const PreBidFormat format{"RequestAmazonAPSRewardedVideoAd",
                            "rewarded video ad",
                            "rewarded_video",
                            Platform::Ads::BidRequest::Kind::Video,
                            320,
                            480,
                            "rewarded video"};
  return RequestPreBid(format, std::move(adUnitId), apsRewardedVideoRequestComplete_);
}

// The callback reaches promise through a pointer after this has suspended, so the caller must pass
// a member of the manager and not a local. adUnitId is taken by value and lives in the coroutine's
// frame.
Engine::Task<bool> AdMediationManager::RequestPreBid(const PreBidFormat& format, std::string adUnitId,
                                                     std::optional<Engine::Promise<bool>>& promise) {
  const PreBidFormat f = format;  // the caller's record goes before the first suspension
  Log().Info("Start " + f.operation);
  const std::string slotUUID = GetAmazonAPSSlotUUIDBySlotName(f.slotName).value_or("");
  if (!isAmazonAPSInitialized_ || dependencies_.PreBidder == nullptr) co_return false;
  // A missing slot became an empty string above. It is logged as an error, while a pre-bidder that
  // is not set up answers false quietly.
  if (slotUUID.empty()) {
    LogAmazonErrorStr("Attempted to load Amazon APS " + f.adName + " with empty slot UUID", adUnitId, slotUUID,
                      "Empty slot UUID");
    co_return false;
  }
  SetAmazonAPSContextualParams();
  const Platform::Ads::BidRequest request{f.kind, slotUUID, f.width, f.height};
  // The promise exists before LoadBid is called, so an answer given inside that call finds it.
  promise = Engine::Promise<bool>();
  const Engine::Task<bool> answered = promise->GetTask();
  std::optional<Engine::Promise<bool>>* current = &promise;
  // Lets the callback notice that the manager is gone: it returns before it touches this, sdk_ or
  // current, which would dangle by then. The strings and the format are captured as copies because
  // the answer may come much later.
  const std::weak_ptr<bool> alive = alive_;
  dependencies_.PreBidder->LoadBid(
      request, [this, alive, current, adUnitId, slotUUID, f](const Platform::Ads::BidAnswer& answer) {
        if (alive.expired()) return;
        bool bid = false;
        // An error object is passed to the SDK just as a bid is, under another key; a plain text
        // answer is only logged. Both leave bid false.
        if (const auto* response = std::get_if<Platform::Ads::PreBid>(&answer)) {
          sdk_.SetLocalExtraParameter(adUnitId, "amazon_ad_response", *response);
          bid = true;
        } else if (const auto* error = std::get_if<Platform::Ads::PreBidError>(&answer)) {
          sdk_.SetLocalExtraParameter(adUnitId, "amazon_ad_error", *error);
          LogAmazonError("Failed to load Amazon APS " + f.adName, adUnitId, slotUUID, *error);
        } else {
          LogAmazonErrorStr("Failed to load Amazon APS " + f.adName + " but WITHOUT an error obj", adUnitId, slotUUID,
                            std::get<std::string>(answer));
        }
        // Failures complete the promise as well; otherwise the coroutine would stay suspended.
        if (*current) (*current)->TrySetResult(bid);
      });
  bool result = false;
  bool canceled = false;
  // Cancellation is noted here and handled below, so that both ways out pass the "Got response"
  // line first.
  try {
    result = co_await answered;
  } catch (const Engine::TaskCanceledException&) {
    canceled = true;
  }
  Log().Info("Got response for " + f.operation);
  if (canceled) {
    Log().Error("Task cancelled loading Amazon APS " + f.adName + " for " + adUnitId + " - " + slotUUID);
    co_return false;
  }
  if (result) co_return true;
  Log().Error("Failed loading Amazon APS " + f.failedLoadingName + " for " + adUnitId + " - " + slotUUID);
  co_return false;
}

void AdMediationManager::LogAmazonError(const std::string& errorDescription, const std::string& adUnitId,
                                        const std::string& slotUUID, const Platform::Ads::PreBidError& error) const {
  Log().Error(errorDescription + " adUnitId: " + adUnitId + " slotUUID: " + slotUUID +
              " errorCode: " + std::to_string(error.code) + " errorMessage: " + error.message);
}

void AdMediationManager::LogAmazonErrorStr(const std::string& errorDescription, const std::string& adUnitId,
                                           const std::string& slotUUID, const std::string& resultStr) const {
  Log().Error(errorDescription + " adUnitId: " + adUnitId + " slotUUID: " + slotUUID + " resultStr: " + resultStr);
}

}  // namespace Vevidu::Game
