#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and rectangles. A
// null camera means a screen overlay, where world units are screen pixels.
class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
  // Where the screen point's ray (along the view axis) meets the rectangle's
  // plane, in the rectangle's own space; none when the plane is edge-on.
  static std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                const Camera* camera);
  static std::optional<Vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                const Camera* camera);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
};

}  // namespace Engine
