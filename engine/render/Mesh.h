#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace Engine {

struct MeshVertex {
  Vec2 position;  // the node's rectangle space (or screen pixels once drawn), y up
  Vec2 uv;        // texture coordinates, v up
  Color color;
};

// Triangles that a graphic emits for one frame.
class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;

  bool IsEmpty() const { return indices.empty(); }
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A rectangle with its texture rectangle mapped over it.
  void AddQuad(const Rect& rect, const Rect& uv, Color color);
  // A convex polygon as a fan from its first point; uv follows the position
  // linearly over `rect` ↔ `uv`.
  void AddFan(const std::vector<Vec2>& points, const Rect& rect, const Rect& uv, Color color);
};

}  // namespace Engine
