#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class StateSwitch;

// The offer of a reward for a video: keeps its look up to date every half
// second (usable or greyed, high-CPM or normal, skip-it or video), plays the
// video through the rewarded spawner when clicked, and calls its owner back
// with the high-CPM flag of its last refresh when the video rewards; the
// owner grants the reward, and its command pays the skip-it that stood in
// for the video, if one did. A click does not disable it.
class RewardedVideoButton : public Engine::Component {
  ENGINE_COMPONENT(RewardedVideoButton)
  ENGINE_REFS(Engine::Component, enabledStateSwitch, typeStateSwitch, skipItsStateSwitch)
 public:
  static constexpr float tickRate = 0.5F;  // seconds of real time between refreshes

  // States "enabled" and "disabled".
  Engine::Ref<StateSwitch> enabledStateSwitch;
  // States "highcpm" and "normal".
  Engine::Ref<StateSwitch> typeStateSwitch;
  // A skip-it held may stand in for the video.
  bool canUseSkipIts = false;
  // States "enabled" and "disabled".
  Engine::Ref<StateSwitch> skipItsStateSwitch;
  std::function<void(bool isHighCpm, const std::optional<std::string>& skipItSource)> GrantReward;

  void Init(std::string videoSource) { source = std::move(videoSource); }
  void UpdateNow();
  // Bound to the usable look.
  void OnClicked();
  Engine::Task<void> BeginRv();
  // Bound to the greyed look.
  void OnClickUnavailable();
  bool IsHighCpm() const { return isHighCpm; }
  const std::string& Source() const { return source; }

 protected:
  void OnCreate() override { UpdateNow(); }
  void OnUpdate() override;

 private:
  float lastTick = 0;
  std::string source;
  bool isHighCpm = false;
};

// The lighter offer: shows one object while a video (or a skip-it) can be
// used and another while not, refreshed every half second.
class RewardedVideoButtonToggle : public Engine::Component {
  ENGINE_COMPONENT(RewardedVideoButtonToggle)
  ENGINE_REFS(Engine::Component, RewardedVideoReadyObject, RewardedVideoNotReadyObject, SkipItsStateSwitch)
 public:
  static constexpr float tickRate = 0.5F;

  Engine::Ref<Engine::Node> RewardedVideoReadyObject;
  Engine::Ref<Engine::Node> RewardedVideoNotReadyObject;
  bool CanUseSkipIts = false;
  // States "skip_its" and "default".
  Engine::Ref<StateSwitch> SkipItsStateSwitch;

  void UpdateNow();
  void OnClickUnavailable();

 protected:
  void OnCreate() override { UpdateNow(); }
  void OnUpdate() override;

 private:
  float lastTick = 0;
};

}  // namespace Vevidu::Game
