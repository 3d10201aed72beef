#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The decision handed to the rewarded-video display: whether to show, and why.
struct AdPromptResult {
  bool shouldShow = false;
  std::string reason;
};

// How a rewarded video ended.
struct VideoAdDisplayResult {
  // The player watched it through (or spent a skip token) and earns the reward.
  bool ShouldReward = false;
};

// The rewarded videos, as far as the match-end claim shows one. The
// advertising subsystem implements it; the game's stand-in has none.
class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  // Shows a video for `source`, or spends a skip token when `tryUseSkipIts`;
  // `amountRewarded` -1 names no amount.
  virtual Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                                   std::string currencyRewarded, std::int32_t amountRewarded,
                                                   bool tryUseSkipIts) = 0;
};

}  // namespace Vevidu::Game
