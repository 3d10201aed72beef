#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class AnimatedTextLabel;
class TextLabel;

// One event's button in the event strip: starting soon, running with its
// time left, or over; the player's rank once the event's board is cached,
// and for a solo event the mark of a claimed threshold reward. It renders
// again every 0.2 s of real time while shown.
class EventHUDButton : public Engine::Component {
  ENGINE_COMPONENT(EventHUDButton)
  ENGINE_REFS(Engine::Component, StartingSoonState, ActiveState, OverState, EventNameLabel, PositionNameLabel,
              PositionBadge, TimeRemainingLabel, RewardsClaimedCheckBox)
 public:
  static constexpr float _tickRate = 0.2F;

  Engine::Ref<Engine::Node> StartingSoonState;
  Engine::Ref<Engine::Node> ActiveState;
  Engine::Ref<Engine::Node> OverState;
  Engine::Ref<AnimatedTextLabel> EventNameLabel;
  Engine::Ref<AnimatedTextLabel> PositionNameLabel;
  // The plate the position stands on, shown with it; none: the label's own node.
  Engine::Ref<Engine::Node> PositionBadge;
  Engine::Ref<TextLabel> TimeRemainingLabel;
  // Optional.
  Engine::Ref<Engine::Node> RewardsClaimedCheckBox;

  void Init(const Services::Social::EventInstance& instance);
  void Render();
  // Registered and started: the event's details; otherwise its countdown.
  static Engine::Task<bool> DisplayEventDetails(const Services::Social::EventInstance& instance);
  void OnClick();
  void CleanUp();

  // Looked up on each call: a reload or restart of the events frees the instances.
  const Services::Social::EventInstance* Instance() const;

 protected:
  void OnUpdate() override;

 private:
  std::optional<std::int64_t> eventId_;
  float _lastTick = 0;
};

}  // namespace Vevidu::Game
