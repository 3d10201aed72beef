#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// A clock of the match overlays that comes in (a fade and a pop, each when
// switched on) and then sweeps its arm from a start to an end angle, the
// full difference of the angles, so that whole turns are kept.
class ClockAnimation : public Engine::Component {
  ENGINE_COMPONENT(ClockAnimation)
  ENGINE_REFS(Component, clockArm)
 public:
  static constexpr float DefaultArmDuration = 0.75F;

  Engine::Ref<Engine::Node> clockArm;
  Engine::Vec3 clockArmStartRotation;  // degrees
  Engine::Vec3 clockArmEndRotation;    // degrees
  float armDuration = DefaultArmDuration;
  bool doFadeIn = false;
  float fadeDuration = 0;
  bool doScale = false;
  float scaleDuration = 0;

  // The fade group on the clock's own object, or none.
  Engine::CanvasGroup* CG() const;

  // The arm at its start, and the clock hidden as far as it comes in.
  void ResetUI();
  // Starts the animation and returns at once.
  void Play();
};

}  // namespace Vevidu::Game
