#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

// A small banner that drops in from above its resting place, rests for a
// moment and fades away. A display while it shows starts it again from the
// top.
class ErrorBanner : public Engine::Component {
  ENGINE_COMPONENT(ErrorBanner)
  ENGINE_REFS(Component, ContainingCanvas)
 public:
  static constexpr float DropHeight = 500;
  static constexpr float FadeInSeconds = 0.2F;
  static constexpr float DropSeconds = 0.3F;
  static constexpr float RestSeconds = 1.5F;
  static constexpr float FadeOutSeconds = 0.3F;

  void Init() {}
  void Display();

  Engine::Ref<Engine::CanvasGroup> ContainingCanvas;
  // The resting anchored position, recorded on the first display.
  Engine::Vec2 InitialPosition;
  bool HasRecordedInitialPosition = false;
  Engine::Tween ActiveTween;

 private:
  void FadeAway();
};

}  // namespace Vevidu::Game
