/*
 * Appends quads and convex fans to a mesh. Indices start from the number of vertices already
 * there, so several shapes can share one mesh.
 */
#include "engine/render/Mesh.h"

#include <cstddef>

namespace Engine {

namespace {

Vec2 MapUv(Vec2 p, const Rect& rect, const Rect& uv) {
  // A rectangle with no width or height would divide by zero; its points take the start of the uv
  // range instead.
  const float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  const float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

}  // namespace

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
  // Grown once a list, written in place: most meshes are a quad or a few.
  const std::size_t first = vertices.size();
  const int base = static_cast<int>(first);
  vertices.resize(first + 4);
  MeshVertex* v = &vertices[first];
  // Corners run bottom left, top left, top right, bottom right. SdlRenderBackend recognises quads
  // by this order and by the index pattern below, so they must change together.
  v[0] = {{rect.XMin(), rect.YMin()}, {uv.XMin(), uv.YMin()}, color};
  v[1] = {{rect.XMin(), rect.YMax()}, {uv.XMin(), uv.YMax()}, color};
  v[2] = {{rect.XMax(), rect.YMax()}, {uv.XMax(), uv.YMax()}, color};
  v[3] = {{rect.XMax(), rect.YMin()}, {uv.XMax(), uv.YMin()}, color};
  const std::size_t at = indices.size();
  indices.resize(at + 6);
  int* i = &indices[at];
  i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
}

void Mesh::AddFan(const std::vector<Vec2>& points, const Rect& rect, const Rect& uv, Color color) {
  if (points.size() < 3) return;
  const int base = static_cast<int>(vertices.size());
  for (const Vec2& p : points) vertices.push_back({p, MapUv(p, rect, uv), color});
  // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace Engine
