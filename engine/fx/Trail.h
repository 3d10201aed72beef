#pragma once

#include <deque>

#include "engine/math/Vec3.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A ribbon behind a moving node: while `emitting`, the node's world position
// is taken once a frame (after late update, when everything has moved), and
// each point fades out over `time` seconds of game time. Drawn `width` units
// wide in the graphic's colour, opaque at the node and clear at its oldest
// point. It goes with its node when the node is destroyed.
class Trail : public Graphic {
  ENGINE_COMPONENT(Trail)
 public:
  struct Point {
    Vec3 world;
    double time;
  };

  float time = 0.3f;
  float width = 20;
  bool emitting = true;

  // Drops every point.
  void Clear() { points_.clear(); }
  const std::deque<Point>& Points() const { return points_; }

  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  std::deque<Point> points_;  // oldest first
};

}  // namespace Engine
