#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Vevidu::Game {

// A self-running circular progress arc: it grows clockwise from MinFill to
// MaxFill, pauses ReverseDelay, shrinks counter-clockwise back from its other
// end, pauses, and so on, while the image turns steadily.
class LoadingSpinner : public Engine::Component {
  ENGINE_COMPONENT(LoadingSpinner)
  ENGINE_REFS(Engine::Component, Image)
 public:
  Engine::Ref<Engine::Image> Image;
  float SingleSideSpeed = 1;  // seconds of one grow or one shrink
  float ReverseDelay = 0.2F;  // seconds before each grow but the first, and before each shrink
  float MinFill = 0.1F;
  float MaxFill = 0.9F;
  float RotateSpeed = 180;  // degrees per second

  void PlayForwards(bool isInitial);
  void PlayBackwards();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Phase(float from, float to, bool clockwise, float delay, bool thenForwards);

  Engine::Tween phase_;
};

}  // namespace Vevidu::Game
