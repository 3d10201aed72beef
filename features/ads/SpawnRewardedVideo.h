#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "features/ads/AdSpawner.h"

namespace Vevidu::Game {

// The one door through which a feature shows a rewarded video: a skip-it may
// stand in when the caller allows it, the stats are counted around the
// display, and a rewarded view does its bookkeeping. The caller grants its
// own reward exactly when ShouldReward; a skip-it that stood in is spent by
// that reward's command (SkipItSource), so never for a reward refused. Lives
// on its own object from Show to the frame after the ad manager answered.
class SpawnRewardedVideo : public AdSpawner {
  ENGINE_COMPONENT(SpawnRewardedVideo)
 public:
  static constexpr const char* NodeName = "SpawnRewardedVideo";
  static constexpr const char* SkipItsExperiment = "feature_skip_its";
  static constexpr const char* ItAggroExperiment = "itt_aggro_v2";

  // Lets the player get skip-its; none until the shop's dialog exists (no
  // dialog, the video plays). Its answer is not used.
  using SkipItsInterrupt = std::function<Engine::Task<void>()>;

  // `currencyRewarded` and `amountRewarded` (-1: none) describe the reward for the stats only.
  static Engine::Task<VideoAdDisplayResult> Spawn(AdMediationManager& ads, AdPromptResult promptResult,
                                                  std::string source, std::optional<std::string> currencyRewarded,
                                                  int amountRewarded, bool tryUseSkipIts,
                                                  SkipItsInterrupt skipItsInterrupt = {});

  Engine::Task<VideoAdDisplayResult> Show(FullScreenAdClaim claim, std::string source, std::string uniqueId);

 protected:
  Engine::Task<VideoAdDisplayResult> Display(AdMediationManager& ads) override;
  void LogFinished(const VideoAdDisplayResult& result) override;

 private:
  // Spawn's flow, unbound on purpose (its first parameter is no owner): it keeps its claim on the manager, not the
  // manager, across its waits, so that its caller hears the answer whatever goes first, the manager or the show. It
  // answers through a promise, so that it keeps the ads claimed past a skip-it's answer.
  static Engine::Task<void> Serve(FullScreenAdClaim claim, Engine::Promise<VideoAdDisplayResult> answer,
                                  AdPromptResult promptResult, std::string source,
                                  std::optional<std::string> currencyRewarded, int amountRewarded, bool tryUseSkipIts,
                                  SkipItsInterrupt skipItsInterrupt);
  static Engine::Task<VideoAdDisplayResult> PlayVideo(FullScreenAdClaim claim, AdPromptResult promptResult,
                                                      std::string source, std::optional<std::string> currencyRewarded,
                                                      int amountRewarded);

  std::string source_;
  std::string uniqueId_;
};

}  // namespace Vevidu::Game
