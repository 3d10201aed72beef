#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// The base of the components that play clips: while active and enabled they
// are advanced once a frame, in the frame's animation step, on scaled time.
// A subclass that overrides OnEnable or OnDisable calls this class's too.
class AnimationDriver : public Component {
 public:
  // Advances every driver that is active and enabled, in the order they were enabled.
  static void AdvanceAll(float seconds);

  virtual void Advance(float seconds) = 0;

 protected:
  AnimationDriver() = default;
  AnimationDriver(const AnimationDriver&) = default;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
