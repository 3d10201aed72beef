/*
 * Converts screen points into points on a rectangle's plane by following a line along the z axis.
 * The world-space method does the intersection, the local-space method carries its result through
 * the rectangle's inverse transform, and the hit test compares that with the rectangle's bounds.
 * An edge-on plane gives no point, and that empty result passes through all three.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
  return camera ? camera->WorldToScreenPoint(world) : world.XY();
}

std::optional<Vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                             const Camera* camera) {
  const Vec3 origin = camera ? camera->ScreenToWorldPoint({screen, 0}) : Vec3(screen, 0);
  const Mat4 toWorld = rect.LocalToWorld();
  const Vec3 planePoint = toWorld.GetTranslation();
  // The plane's normal: the local z axis in the world.
  const Vec3 u = toWorld.MultiplyVector({1, 0, 0});
  const Vec3 v = toWorld.MultiplyVector({0, 1, 0});
  const Vec3 normal{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  // The divisor below is the normal's z, so a plane parallel to the line has no single meeting
  // point.
  if (std::fabs(normal.z) < 1e-9f) return std::nullopt;  // the ray runs along z
  const Vec3 d = planePoint - origin;
  // Solves (origin + t * z - planePoint) · normal = 0 for t. The normal need not have unit length,
  // because its length cancels in the division.
  const float t = (d.x * normal.x + d.y * normal.y + d.z * normal.z) / normal.z;
  return Vec3{origin.x, origin.y, origin.z + t};
}

std::optional<Vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                                             const Camera* camera) {
  const auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
  if (!world) return std::nullopt;
  return rect.WorldToLocal().MultiplyPoint(*world).XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
  const auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
  if (!local) return false;
  const Rect r = rect.GetRect();
  // All four borders count as inside, so a point on an edge shared by two rectangles is contained
  // in both.
  return local->x >= r.XMin() && local->x <= r.XMax() && local->y >= r.YMin() && local->y <= r.YMax();
}

}  // namespace Engine
