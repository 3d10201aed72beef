#pragma once

#include <memory>

#include "content/testing/TestContentPack.h"
#include "engine/core/Task.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/RewardedVideoAds.h"
#include "platform/ads/StandInAds.h"

namespace Vevidu::Game {
class IRewardedVideoAds;
}

namespace Vevidu::Game::Testing {

// The game's own rewarded videos over the ad stand-in, for a screen's test:
// the spawner and the ad manager as the game runs them, a held skip-it
// standing in for a video, installed in the service locator's slot while it
// lives (the slot's earlier door comes back after it). A video is watched to
// its reward in two seconds. Ready once the harness has run `ReadySeconds`.
class StandInRewardedVideos {
 public:
  static constexpr double ReadySeconds = 2;

  StandInRewardedVideos();
  ~StandInRewardedVideos();
  StandInRewardedVideos(const StandInRewardedVideos&) = delete;
  StandInRewardedVideos& operator=(const StandInRewardedVideos&) = delete;

  // The skip-its' feature, open, and their resource.
  static void AddSkipIts(TestContentPack& pack);
  bool Ready() const { return init_.IsCompleted() && init_.Result() && ads_->IsRewardedVideoAvailable(); }
  AdMediationManager& Ads() { return *ads_; }

 private:
  IRewardedVideoAds* before_;
  std::unique_ptr<Platform::Ads::StandInAds> sdk_;
  std::unique_ptr<AdMediationManager> ads_;
  std::unique_ptr<RewardedVideoAds> videos_;
  Engine::Task<bool> init_;
};

}  // namespace Vevidu::Game::Testing
