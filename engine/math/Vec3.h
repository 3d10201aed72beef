/*
 * A three-component float value type with component-wise arithmetic and exact equality, which
 * converts from `Vec2` and back through `XY`.
 */
#pragma once

#include <cmath>

#include "engine/math/Vec2.h"

namespace Engine {

// A point in the world: x right, y up, z away from the viewer.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
  // Not explicit, so a `Vec2` can be passed where a `Vec3` is expected and lands on the z = 0
  // plane.
  constexpr Vec3(Vec2 v, float zValue = 0) : x(v.x), y(v.y), z(zValue) {}

  constexpr Vec2 XY() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vec3&) const = default;

  // Component by component: (1, 2, 3) scaled by (2, 2, 0) is (2, 4, 0).
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

}  // namespace Engine
