/*
 * Measures a curve once, when it is built, and then answers questions by distance from that table.
 * The constructor walks the segments in short steps and stores the running length; PointAt
 * searches the table for the step that holds the wanted distance and evaluates the curve there.
 */
#include "engine/anim/CatmullRomPath.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

// Entry `segment * resolution_ + step - 1` is the length at that step's end: 3 points at
// resolution 10 give 20 entries. With fewer than two points the table stays empty and Length() is
// 0.
CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
  const int segments = static_cast<int>(points_.size()) - 1;
  float total = 0;
  for (int segment = 0; segment < segments; ++segment) {
    Vec3 last = points_[static_cast<std::size_t>(segment)];
    for (int step = 1; step <= resolution_; ++step) {
      const Vec3 next = OnSegment(segment, static_cast<float>(step) / static_cast<float>(resolution_));
      total += (next - last).Length();
      lengths_.push_back(total);
      last = next;
    }
  }
}

// Gives the segment's first point at s = 0 and its second at s = 1. With just two points both
// outer neighbours are mirrored and the curve is a straight line.
Vec3 CatmullRomPath::OnSegment(int segment, float s) const {
  const auto last = static_cast<int>(points_.size()) - 1;
  auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
  const Vec3 p1 = at(segment);
  const Vec3 p2 = at(segment + 1);
  // Beyond the ends, the mirror of the neighbour keeps the end segments straight-ish.
  const Vec3 p0 = segment == 0 ? p1 * 2 - p2 : at(segment - 1);
  const Vec3 p3 = segment + 1 == last ? p2 * 2 - p1 : at(segment + 2);
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (p1 * 2 + (p2 - p0) * s + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * s2 + (p1 * 3 - p0 - p2 * 3 + p3) * s3) * 0.5f;
}

Vec3 CatmullRomPath::PointAt(float fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || fraction <= 0) return points_.front();
  if (fraction >= 1) return points_.back();
  const float wanted = fraction * Length();
  if (Length() <= 0) return points_.front();
  // Two points 10 apart at resolution 10 give lengths of about 1, 2, 3 and so on. Fraction 0.25
  // wants 2.5, which falls in step 2, halfway between 2 and 3, so s = (2 + 0.5) / 10 = 0.25.
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), wanted);
  const auto last = static_cast<std::ptrdiff_t>(lengths_.size()) - 1;
  const auto step = static_cast<int>(std::min(it - lengths_.begin(), last));
  const float before = step == 0 ? 0 : lengths_[static_cast<std::size_t>(step - 1)];
  const float stepLength = lengths_[static_cast<std::size_t>(step)] - before;
  const float within = stepLength > 0 ? (wanted - before) / stepLength : 1;
  const int segment = step / resolution_;
  const float s = (static_cast<float>(step % resolution_) + within) / static_cast<float>(resolution_);
  return OnSegment(segment, s);
}

float CatmullRomPath::FractionAtPoint(int index) const {
  if (index <= 0 || Length() <= 0) return 0;
  if (index >= static_cast<int>(points_.size()) - 1) return 1;
  // Point `index` ends segment `index - 1`: at resolution 10, point 2 is entry 19.
  return lengths_[static_cast<std::size_t>(index * resolution_ - 1)] / Length();
}

}  // namespace Engine
