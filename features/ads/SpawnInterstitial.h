#pragma once

#include <string>

#include "engine/core/Task.h"
#include "features/ads/AdSpawner.h"

namespace Vevidu::Game {

// The one door through which the planner and a few screens show an
// interstitial; its callers count its stats. Lives on its own object from
// Show to the frame after the ad manager answered.
class SpawnInterstitial : public AdSpawner {
  ENGINE_COMPONENT(SpawnInterstitial)
 public:
  static constexpr const char* NodeName = "SpawnedInterstitial";

  // `uniqueId` is the view id the caller has already counted with.
  static Engine::Task<VideoAdDisplayResult> Spawn(AdMediationManager& ads, AdPromptResult promptResult,
                                                  std::string uniqueId, std::string trigger);

  Engine::Task<VideoAdDisplayResult> Show(FullScreenAdClaim claim, AdPromptResult promptResult, std::string uniqueId,
                                          std::string trigger);

 protected:
  Engine::Task<VideoAdDisplayResult> Display(AdMediationManager& ads) override;
  void LogFinished(const VideoAdDisplayResult& result) override;

 private:
  AdPromptResult promptResult_;
  std::string uniqueId_;
  std::string trigger_;
};

}  // namespace Vevidu::Game
