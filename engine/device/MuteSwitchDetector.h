#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace Engine {

// The device's mute switch, as a scene component: it reports the switch's
// state and raises `onChanged` with the new state when the switch moves. A
// desktop has no switch, so there it never changes; tests move it by hand.
class MuteSwitchDetector : public Component {
  ENGINE_COMPONENT(MuteSwitchDetector)
  ENGINE_REFS(Component, onChanged)
 public:
  Event<bool> onChanged;

  bool IsMuted() const { return muted_; }
  // Raises `onChanged` when the state differs.
  void SetMuted(bool muted);

 private:
  bool muted_ = false;
};

}  // namespace Engine
