/*
 * Plain value types for rectangles, float and whole-pixel, that store a corner and a size and
 * derive the other edges from them on demand. Sizes are stored as given, so reversed corners
 * passed to `FromMinMax` come out as a negative width or height.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vec2.h"

namespace Engine {

// An axis-aligned rectangle: its bottom-left corner and its size, y up.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}
  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // Half-open: the left and bottom edges are inside, the right and top ones are not. A 10 by 5
  // rectangle at the origin contains (0, 0) but not (10, 2), so neighbours sharing an edge never
  // both claim a point.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;

  // The overlap, empty (zero size) when there is none.
  static constexpr Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    // Each side is clamped on its own: spans 0..4 and 6..10 give x0 = 6, x1 = 4 and a width of 0,
    // not -2.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

// A rectangle of whole pixels.
struct RectI {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const RectI&) const = default;
};

}  // namespace Engine
