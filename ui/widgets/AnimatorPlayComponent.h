#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

// Plays one animator state while it is enabled (with PlayAutomatically) and
// stops the animator when it is disabled.
class AnimatorPlayComponent : public Engine::Component {
  ENGINE_COMPONENT(AnimatorPlayComponent)
  ENGINE_REFS(Engine::Component, Animator)
 public:
  // The animator on the same node when unset.
  Engine::Ref<Engine::Animator> Animator;
  std::string AnimationState = "Idle";
  bool PlayAutomatically = false;

  // Enables the animator and enters AnimationState; nothing without an animator.
  void Play();
  // Disables the animator, which stops it where it stands.
  void Stop();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Vevidu::Game
