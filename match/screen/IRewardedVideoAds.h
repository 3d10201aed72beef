#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "platform/ads/AdRecords.h"
#include "schema/game/ads/AdPromptResult.h"

namespace Vevidu::Game {

using AdPromptResult = game::AdPromptResult;

// How one full-screen ad display ended. ShouldReward only when a rewarded
// request was watched to its reward; ErrorMessage is a fixed lower-case code.
struct VideoAdDisplayResult {
  bool ShouldReward = false;
  bool ShownSuccessfully = false;
  bool FinishedSuccessfully = false;
  bool DidTimeOut = false;
  // An interstitial served the rewarded request (a high-CPM one for the second flag).
  bool IsRvFauxItt = false;
  bool IsRvFauxIttHighCPM = false;
  std::optional<std::string> ErrorMessage;
  std::optional<std::string> ViewId;
  std::optional<std::string> StatsPlacementName;
  std::optional<Platform::Ads::AdInfo> AdInfo;
  std::optional<Platform::Ads::AdErrorInfo> ErrorInfo;
  // Set when a skip-it stood in for the video: the placement its spend is recorded for. The skip-it is not spent
  // yet: the caller's reward pays it, its command made with SkipItExchangeCommand::Create(reward, SkipItSource),
  // so that it goes only with a reward granted, in the same command.
  std::optional<std::string> SkipItSource;
};

// Rewarded videos as a match asks for them, and the interstitial that a
// reward screen may show in a video's stead. The advertising feature
// implements it; while the slot is empty there is never a video.
class IRewardedVideoAds {
 public:
  virtual ~IRewardedVideoAds() = default;
  virtual bool IsRewardedVideoAvailable() = 0;
  // A high-CPM rewarded ad (or a high-CPM interstitial shown as one) is ready.
  virtual bool IsHighCPMRewardedAdSlotReady() = 0;
  // Shows a video for `source`, or lets a held skip-it stand in when
  // `tryUseSkipIts` (the caller's reward then pays it, see SkipItSource);
  // completes when it has closed. `amountRewarded` -1: none named.
  virtual Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                                   std::string currencyRewarded, int amountRewarded,
                                                   bool tryUseSkipIts) = 0;
  // Without an interstitial source there is never one to show.
  virtual bool IsInterstitialReady() { return false; }
  // `uniqueId` is the view id the caller counts with; completes when it has closed.
  virtual Engine::Task<VideoAdDisplayResult> SpawnInterstitial(AdPromptResult /*promptResult*/,
                                                               std::string /*uniqueId*/, std::string /*trigger*/) {
    return Engine::Task<VideoAdDisplayResult>::FromResult({});
  }
};

}  // namespace Vevidu::Game
