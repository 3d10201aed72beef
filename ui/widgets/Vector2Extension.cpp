/*
 * Rotates a 2D vector by an angle in degrees: (1, 0) turned by 90 gives about (0, 1).
 */
#include "ui/widgets/Vector2Extension.h"

#include <cmath>
#include <numbers>

namespace Vevidu::Game {

Engine::Vec2 Vector2Extension::Rotate(Engine::Vec2 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

}  // namespace Vevidu::Game
