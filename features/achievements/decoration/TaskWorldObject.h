#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
class GrayscaleEffect;
}  // namespace Engine

namespace Vevidu::Game {

// A scene object of a decoration world: it plays its show and hide
// transitions and can be greyed out. One transition is pending at a time; a
// new one replaces it. An object without an animation (`animated` false)
// switches at once and ignores its delay.
class TaskWorldObject : public Engine::Component {
  ENGINE_COMPONENT(TaskWorldObject)
  ENGINE_REFS(Engine::Component, content, grayscaleEffect)
 public:
  Engine::Ref<Engine::CanvasGroup> content;
  Engine::Ref<Engine::GrayscaleEffect> grayscaleEffect;
  // Stands for the object's animation controller with its "show" and "hide" clips.
  bool animated = true;
  // Seconds each clip runs before it raises its end event.
  float clipSeconds = 0.35f;

  Engine::Task<void> Show(float animDelay);
  Engine::Task<void> Hide(float animDelay);
  // Raised by the clips at their end: completes the pending transition.
  void AnimatorEvent_OnShowComplete();
  void SetGrayscaleEnabled(bool enabled);

 private:
  Engine::Task<void> Transition(bool show, float animDelay);
  void SetOpacity(float alpha);

  std::optional<Engine::Promise<void>> promise_;
};

}  // namespace Vevidu::Game
