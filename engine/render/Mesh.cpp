#include "engine/render/Mesh.h"

namespace Engine {

namespace {

Vec2 MapUv(Vec2 p, const Rect& rect, const Rect& uv) {
  const float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  const float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

}  // namespace

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({{rect.XMin(), rect.YMin()}, {uv.XMin(), uv.YMin()}, color});
  vertices.push_back({{rect.XMin(), rect.YMax()}, {uv.XMin(), uv.YMax()}, color});
  vertices.push_back({{rect.XMax(), rect.YMax()}, {uv.XMax(), uv.YMax()}, color});
  vertices.push_back({{rect.XMax(), rect.YMin()}, {uv.XMax(), uv.YMin()}, color});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Mesh::AddFan(const std::vector<Vec2>& points, const Rect& rect, const Rect& uv, Color color) {
  if (points.size() < 3) return;
  const int base = static_cast<int>(vertices.size());
  for (const Vec2& p : points) vertices.push_back({p, MapUv(p, rect, uv), color});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace Engine
