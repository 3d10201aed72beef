#pragma once

#include <vector>

#include "engine/math/Vec3.h"

namespace Engine {

// A Catmull-Rom curve through its points, walked at an even speed: each
// segment is measured by `resolution` straight steps, and a fraction of the
// path is a fraction of that measured length. The curve passes through
// every point, and the ends continue the first and last segment.
class CatmullRomPath {
 public:
  CatmullRomPath(std::vector<Vec3> points, int resolution = 10);

  // 0 is the first point, 1 the last.
  Vec3 PointAt(float fraction) const;
  // The fraction at which the path passes through point `index`.
  float FractionAtPoint(int index) const;
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }

 private:
  Vec3 OnSegment(int segment, float s) const;

  std::vector<Vec3> points_;
  int resolution_;
  std::vector<float> lengths_;  // the measured length up to each step's end, segment by segment
};

}  // namespace Engine
