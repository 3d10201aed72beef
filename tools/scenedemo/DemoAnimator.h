#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Tools {

// Moves the demo scene with the clock: a card turning about its vertical
// axis, a radial timer filling, a spinner turning and a panel fading.
class DemoAnimator : public Engine::Component {
  ENGINE_COMPONENT(DemoAnimator)
  ENGINE_REFS(Engine::Component, card, timer, spinner, fading)
 public:
  Engine::Ref<Engine::Node> card;
  Engine::Ref<Engine::Image> timer;
  Engine::Ref<Engine::Node> spinner;
  Engine::Ref<Engine::CanvasGroup> fading;

 protected:
  void OnUpdate() override;
};

}  // namespace Vevidu::Tools
