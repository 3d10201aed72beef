#pragma once

#include "engine/math/Vec2.h"

namespace Vevidu::Game {

class Vector2Extension {
 public:
  // Turned counter-clockwise by `degrees`.
  static Engine::Vec2 Rotate(Engine::Vec2 v, float degrees);
};

}  // namespace Vevidu::Game
