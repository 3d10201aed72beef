/*
 * Reports each shown path once, then again when the picture stops moving. Look notes new paths and
 * when each showed; LookForRest, run after it each frame, drops those gone. Poses cover the whole
 * frame, so one moving thing delays all waiting paths.
 */
#include "tools/explorer/ReachedWatch.h"

#include <algorithm>
#include <vector>

#include "engine/core/Clock.h"

namespace Vevidu::Tools::Explorer {

void ReachedWatch::Follow(Engine::FrameLoop& loop, Shown shown, FirstShown atRest, double restAtMostSeconds) {
  shown_ = std::move(shown);
  atRest_ = std::move(atRest);
  restAtMost_ = restAtMostSeconds;
  eachFrame_ = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([this] {
    Look();
    LookForRest();
  });
}

void ReachedWatch::Look() {
  std::vector<std::string> shown = screens_.Shown();
  std::erase_if(shown, [this](const std::string& path) { return reached_.contains(path); });
  // What a loading screen hides is not shown to the player yet (a screen a boot routes through).
  if (shown.empty() || Screens::LoadingScreenOverTheGame()) return;
  for (const std::string& path : shown) {
    reached_.insert(path);
    firstShown_(path);
    if (atRest_) restless_.emplace(path, Engine::Clock::Main().Time());
  }
}

void ReachedWatch::LookForRest() {
  if (!atRest_) return;
  const std::vector<std::string> shown = screens_.Shown();
  std::erase_if(restless_, [&shown](const auto& one) { return std::ranges::find(shown, one.first) == shown.end(); });
  if (restless_.empty()) {
    // The next path needs two frames of its own to compare, not a pose from before the gap.
    lastPose_.reset();
    return;
  }
  Engine::ScreenScan::Pose now = Engine::ScreenScan::PoseOf(shown_());
  const bool resting = lastPose_ == now && !Screens::LoadingScreenOverTheGame();
  lastPose_ = std::move(now);
  const double time = Engine::Clock::Main().Time();
  for (auto one = restless_.begin(); one != restless_.end();) {
    // With a limit of 3, a path first shown at 10 is handed on by 13, still moving or not.
    if (!resting && time - one->second < restAtMost_) {
      ++one;
      continue;
    }
    // Copied first, since the erase destroys the key.
    const std::string path = one->first;
    one = restless_.erase(one);
    atRest_(path);
  }
}

}  // namespace Vevidu::Tools::Explorer
