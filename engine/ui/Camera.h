#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace Engine {

// An orthographic camera looking along +z from its node's world position.
// `orthographicSize` is half the height of its view in world units.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float orthographicSize = 5;
  // The camera that the game's "main camera" means.
  bool isMain = true;

  float Aspect() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // A screen point (pixels, z = distance in front of the camera) in the world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Viewport (0..1 across the screen) in the world.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  // The first active main camera in the world, in tree order; null when none.
  static Camera* Main();
};

}  // namespace Engine
