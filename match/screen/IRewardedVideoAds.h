#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The decision to show a rewarded video, with the reason it was offered.
struct AdPromptResult {
  bool shouldShow = true;
  std::string reason;
};

// How a rewarded video ended; ShouldReward only when it was watched to its reward.
struct VideoAdDisplayResult {
  bool ShouldReward = false;
};

// Rewarded videos as a match asks for them. The advertising feature
// implements it; while the slot is empty there is never a video.
class IRewardedVideoAds {
 public:
  virtual ~IRewardedVideoAds() = default;
  virtual bool IsRewardedVideoAvailable() = 0;
  // A high-CPM rewarded ad (or a high-CPM interstitial shown as one) is ready.
  virtual bool IsHighCPMRewardedAdSlotReady() = 0;
  // Shows a video for `source`, or spends a skip token instead when
  // `tryUseSkipIts`; completes when it has closed. `amountRewarded` -1: none named.
  virtual Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                                   std::string currencyRewarded, int amountRewarded,
                                                   bool tryUseSkipIts) = 0;
};

}  // namespace Vevidu::Game
