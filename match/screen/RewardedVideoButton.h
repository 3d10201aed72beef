#pragma once

#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Vevidu::Game {

// A button that plays a rewarded video for its placement and, once the video
// has earned its reward, calls its owner back with whether the high-paying ad
// slot served it. One video at a time; without a video the player is told so.
class RewardedVideoButton : public Engine::Component {
  ENGINE_COMPONENT(RewardedVideoButton)
 public:
  // The placement, counted with the video.
  std::string source;
  // Called only when the video rewards.
  std::function<void(bool isHighCpm)> GrantReward;

  void OnClicked();
  bool Playing() const { return playing_; }

 private:
  Engine::Task<void> Play();

  bool playing_ = false;
};

}  // namespace Vevidu::Game
