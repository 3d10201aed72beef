/*
 * Records where a node has been as timed world points and draws them as a strip of quads. The late
 * update drops expired points from the front and adds the newest at the back, so the deque stays
 * ordered by time. The mesh step turns the points into pairs of vertices, one on each side of the
 * path.
 */
#include "engine/fx/Trail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"

namespace Engine {

void Trail::OnLateUpdate() {
  // Points expire before emitting is checked, so a trail that no longer emits still fades out.
  const double now = Clock::Main().Time();
  while (!points_.empty() && now - points_.front().time >= time) points_.pop_front();
  if (!emitting) return;
  const Vec3 here = GetNode().Rect().WorldPosition();
  // A node at rest adds no point, so a resting trail fades away behind it.
  if (!points_.empty()) {
    const Vec3 last = points_.back().world;
    if (std::fabs(last.x - here.x) < 1e-4f && std::fabs(last.y - here.y) < 1e-4f) return;
  }
  points_.push_back({here, now});
}

void Trail::PopulateMesh(Mesh& mesh, const GraphicContext& /*context*/) const {
  if (points_.size() < 2 || time <= 0) return;
  // World points are brought into the node's present space at each draw, so the ribbon stays
  // behind when the node moves.
  const Mat4 toLocal = GetNode().Rect().WorldToLocal();
  const double now = Clock::Main().Time();
  std::vector<Vec2> local;
  for (const auto& p : points_) {
    const Vec3 l = toLocal.MultiplyPoint(p.world);
    local.push_back({l.x, l.y});
  }
  const float half = width / 2;
  for (std::size_t i = 0; i < local.size(); ++i) {
    // Perpendicular of the path at this point (from its neighbours).
    const Vec2 along = local[std::min(i + 1, local.size() - 1)] - local[i == 0 ? 0 : i - 1];
    const float length = along.Length();
    // Neighbours at the same place give no direction, so the normal falls back to up instead of
    // dividing by zero.
    const Vec2 normal = length > 1e-6f ? Vec2(-along.y / length, along.x / length) : Vec2(0, 1);
    Color color = GetColor();
    color.a *= std::clamp(1.0f - static_cast<float>((now - points_[i].time) / time), 0.0f, 1.0f);
    const float v = static_cast<float>(i) / static_cast<float>(local.size() - 1);
    mesh.vertices.push_back({local[i] + normal * half, {v, 1}, color});
    mesh.vertices.push_back({local[i] - normal * half, {v, 0}, color});
    if (i == 0) continue;
    const int a = static_cast<int>(2 * i - 2);
    // Joins this pair of vertices to the one before: for i = 1 the triangles are 0, 1, 2 and 1, 3,
    // 2.
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace Engine
