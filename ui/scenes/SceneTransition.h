#pragma once

#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// The full-screen colour fade over a scene change: it covers the screen in
// half the duration and hands control back, then clears in the other half
// once FadeIn is called and removes its canvas.
class SceneTransition : public Engine::Component {
  ENGINE_COMPONENT(SceneTransition)
 public:
  // Completes, holding the transition, once the screen is fully covered.
  static Engine::Task<SceneTransition*> CrossFade(float duration, Engine::Color fadeColor);
  // The canvas of the latest transition (a new one each time); null once it is gone.
  static Engine::Node* CanvasObject();

  // Clears the cover; completes with true, then removes the transition.
  Engine::Task<bool> FadeIn();
  // The overlay's alpha.
  float Alpha() const;

  void StartFade(float duration, Engine::Color fadeColor, Engine::Promise<SceneTransition*> promise);

 protected:
  void OnCreate() override;

 private:
  Engine::Routine FadeOutRoutine(float duration, Engine::Color fadeColor, Engine::Promise<SceneTransition*> promise);
  Engine::Routine FadeInRoutine(Engine::Promise<bool> promise);
  void SetAlpha(float alpha);

  Engine::Ref<Engine::Node> m_overlay;
  Engine::Ref<Engine::Image> m_image;
  float m_halfDuration = 0;
  Engine::Color m_color;
};

}  // namespace Vevidu::Game
