#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "match/screen/IRewardedVideoAds.h"

namespace Vevidu::Game::Testing {

// Rewarded videos for tests: a video is available and rewards unless told
// otherwise. Every spawn is recorded; with `holdVideos` a video stays open
// until FinishVideo, so a test can act while it plays. An interstitial is
// ready only when told, and then finishes unless told otherwise.
class FakeRewardedVideoAds : public IRewardedVideoAds {
 public:
  struct Spawned {
    AdPromptResult promptResult;
    std::string source;
    std::string currencyRewarded;
    int amountRewarded = 0;
    bool tryUseSkipIts = false;
  };

  bool videoAvailable = true;
  bool highCpmReady = false;
  bool rewards = true;
  bool holdVideos = false;
  // Whether a video reports that it finished; a watched one counts only as rewarded unless set.
  bool videosFinish = false;
  // Set: a rewarded answer says that a skip-it stood in for the video, for this placement; whether the player
  // still holds one is the test's to choose.
  std::optional<std::string> skipItSource;
  std::vector<Spawned> spawned;

  struct SpawnedInterstitial {
    AdPromptResult promptResult;
    std::string uniqueId;
    std::string trigger;
  };
  bool interstitialReady = false;
  bool interstitialFinishes = true;
  std::vector<SpawnedInterstitial> interstitials;

  bool IsRewardedVideoAvailable() override { return videoAvailable; }
  bool IsHighCPMRewardedAdSlotReady() override { return highCpmReady; }
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                           std::string currencyRewarded, int amountRewarded,
                                           bool tryUseSkipIts) override;
  bool IsInterstitialReady() override { return interstitialReady; }
  Engine::Task<VideoAdDisplayResult> SpawnInterstitial(AdPromptResult promptResult, std::string uniqueId,
                                                       std::string trigger) override;
  // Closes the held video, which started, so rewarded or not by `rewards` alone.
  void FinishVideo();
  bool VideoOpen() const { return open_.has_value(); }

 private:
  std::optional<Engine::Promise<VideoAdDisplayResult>> open_;
};

}  // namespace Vevidu::Game::Testing
