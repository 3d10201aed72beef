#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RawImage;
}

namespace Vevidu::Game {

// Scrolls a repeating backdrop texture by a fixed step every frame; the step
// is not scaled by the frame time.
class LoadingScreenBackdropImageScroller : public Engine::Component {
  ENGINE_COMPONENT(LoadingScreenBackdropImageScroller)
  ENGINE_REFS(Component, Image)
 public:
  void OnStart() override;
  void OnUpdate() override;

  // Texture units per frame.
  float XSpeed = 0;
  float YSpeed = 0;
  Engine::Ref<Engine::RawImage> Image;

 private:
  Engine::Rect rect_;
};

}  // namespace Vevidu::Game
