/*
 * Answers ad requests from flags the test sets, after recording each one. A rewarded video either
 * completes inside Spawn or, with holdVideos, leaves a promise in open_ that FinishVideo later
 * settles. Interstitials never wait, whatever holdVideos says.
 */
#include "match/screen/testing/FakeRewardedVideoAds.h"

#include <stdexcept>
#include <utility>

namespace Vevidu::Game::Testing {

Engine::Task<VideoAdDisplayResult> FakeRewardedVideoAds::Spawn(AdPromptResult promptResult, std::string source,
                                                               std::string currencyRewarded, int amountRewarded,
                                                               bool tryUseSkipIts) {
  spawned.push_back(
      {std::move(promptResult), std::move(source), std::move(currencyRewarded), amountRewarded, tryUseSkipIts});
  if (!holdVideos) {
    // An unavailable video never pays: with videoAvailable false and rewards true, ShouldReward is
    // still false, and skipItSource is then left out.
    VideoAdDisplayResult result{videoAvailable && rewards};
    result.FinishedSuccessfully = videoAvailable && videosFinish;
    if (result.ShouldReward) result.SkipItSource = skipItSource;
    return Engine::Task<VideoAdDisplayResult>::FromResult(result);
  }
  if (open_) throw std::logic_error("A second video while one plays");
  open_.emplace();
  return open_->GetTask();
}

void FakeRewardedVideoAds::FinishVideo() {
  if (!open_) throw std::logic_error("No video is playing");
  Engine::Promise<VideoAdDisplayResult> promise = *open_;
  // The slot is emptied before the promise is settled, so code that resumes inside TrySetResult
  // can ask for another held video without meeting the throw in Spawn.
  open_.reset();
  VideoAdDisplayResult result{rewards};
  result.FinishedSuccessfully = videosFinish;
  if (result.ShouldReward) result.SkipItSource = skipItSource;
  promise.TrySetResult(result);
}

Engine::Task<VideoAdDisplayResult> FakeRewardedVideoAds::SpawnInterstitial(AdPromptResult promptResult,
                                                                           std::string uniqueId, std::string trigger) {
  interstitials.push_back({std::move(promptResult), std::move(uniqueId), std::move(trigger)});
  VideoAdDisplayResult result;
  result.ShownSuccessfully = interstitialReady;
  result.FinishedSuccessfully = interstitialReady && interstitialFinishes;
  return Engine::Task<VideoAdDisplayResult>::FromResult(result);
}

}  // namespace Vevidu::Game::Testing
