#include "match/screen/testing/FakeRewardedVideoAds.h"

#include <stdexcept>
#include <utility>

namespace Vevidu::Game::Testing {

Engine::Task<VideoAdDisplayResult> FakeRewardedVideoAds::Spawn(AdPromptResult promptResult, std::string source,
                                                               std::string currencyRewarded, int amountRewarded,
                                                               bool tryUseSkipIts) {
  spawned.push_back(
      {std::move(promptResult), std::move(source), std::move(currencyRewarded), amountRewarded, tryUseSkipIts});
  if (!holdVideos) return Engine::Task<VideoAdDisplayResult>::FromResult({videoAvailable && rewards});
  if (open_) throw std::logic_error("A second video while one plays");
  open_.emplace();
  return open_->GetTask();
}

void FakeRewardedVideoAds::FinishVideo() {
  if (!open_) throw std::logic_error("No video is playing");
  Engine::Promise<VideoAdDisplayResult> promise = *open_;
  open_.reset();
  promise.TrySetResult(VideoAdDisplayResult{rewards});
}

}  // namespace Vevidu::Game::Testing
