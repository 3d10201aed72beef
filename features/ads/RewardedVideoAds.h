#pragma once

#include <string>

#include "engine/core/FlowScope.h"
#include "features/ads/SpawnRewardedVideo.h"
#include "match/screen/IRewardedVideoAds.h"

namespace Vevidu::Game {

class AdMediationManager;

// Rewarded videos and interstitials as the screens below the advertising
// feature ask for them, through the spawners over one ad manager, which must
// outlive it.
class RewardedVideoAds : public IRewardedVideoAds {
 public:
  explicit RewardedVideoAds(AdMediationManager& ads, SpawnRewardedVideo::SkipItsInterrupt skipItsInterrupt = {});

  bool IsRewardedVideoAvailable() override;
  bool IsHighCPMRewardedAdSlotReady() override;
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                           std::string currencyRewarded, int amountRewarded,
                                           bool tryUseSkipIts) override;
  bool IsInterstitialReady() override;
  Engine::Task<VideoAdDisplayResult> SpawnInterstitial(AdPromptResult promptResult, std::string uniqueId,
                                                       std::string trigger) override;

 private:
  AdMediationManager& ads_;
  SpawnRewardedVideo::SkipItsInterrupt skipItsInterrupt_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
