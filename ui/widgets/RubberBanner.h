#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

// A banner that plays itself when its object starts: it stretches out from a
// sliver to its full width with an overshoot, then fades away. It fades its
// containing group, or its own image without one; the object stays.
class RubberBanner : public Engine::Component {
  ENGINE_COMPONENT(RubberBanner)
  ENGINE_REFS(Engine::Component, ContainingGroup)
 public:
  static constexpr float SliverWidth = 10;

  Engine::Ref<Engine::CanvasGroup> ContainingGroup;
  float IntroSpeed = 0.4F;  // seconds of the stretch
  float FadeDelay = 1.0F;   // seconds from the start to the fade
  float FadeSpeed = 0.25F;  // seconds of the fade

 protected:
  void OnStart() override;
};

}  // namespace Vevidu::Game
