#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace Vevidu::Game {

// Shakes its object around its local origin, fading out; a new shake ends the one in progress.
class ShakeableUI : public Engine::Component {
  ENGINE_COMPONENT(ShakeableUI)
 public:
  static constexpr float ShakeRandomness = 90;  // degrees

  float ShakeDur = 0.5f;  // seconds
  float ShakeStr = 10;    // units of its parent's rectangle
  int ShakeVibrato = 10;  // swings a second

  void BeginShake();

 private:
  Engine::Tween shake_;
};

}  // namespace Vevidu::Game
