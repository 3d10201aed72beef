#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "match/screen/IRewardedVideo.h"

namespace Vevidu::Game::Testing {

// A rewarded video that ends at once, with or without its reward; it
// records each request as one line. Use it for the match-end claim.
class FakeRewardedVideo : public IRewardedVideo {
 public:
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                           std::string currencyRewarded, std::int32_t amountRewarded,
                                           bool tryUseSkipIts) override {
    asked.push_back(source + " " + promptResult.reason + " " + (promptResult.shouldShow ? "show" : "skip") + " [" +
                    currencyRewarded + "] " + std::to_string(amountRewarded) + (tryUseSkipIts ? " skipits" : ""));
    return Engine::Task<VideoAdDisplayResult>::FromResult(VideoAdDisplayResult{.ShouldReward = rewards});
  }
  bool rewards = true;
  std::vector<std::string> asked;
};

}  // namespace Vevidu::Game::Testing
