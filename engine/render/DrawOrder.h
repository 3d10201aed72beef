#pragma once

#include <functional>
#include <optional>

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Camera;
class Graphic;
class Node;

// One graphic as the walk reaches it.
struct GraphicVisit {
  Node& node;
  const Graphic& graphic;
  const Mat4& world;                // the node's rectangle space to world units
  const Rect& rect;                 // the node's rectangle
  float alpha;                      // the canvas groups' product
  const std::optional<Rect>& clip;  // screen pixels, from the rectangle masks above
  const Camera* camera;             // none: an overlay, where world units are screen pixels
  bool greyed;                      // under an enabled grey-out effect
};

// The one order in which the world's graphics are drawn, bottom first:
// canvases that sort on their own by render mode (overlay on top), sorting
// layer, sorting order and tree order, each drawing its subtree depth first
// in sibling order. Drawing and pointer hit tests both walk it, so what is
// hit is what is seen on top.
class DrawOrder {
 public:
  // Every active, enabled graphic, bottom first.
  static void ForEachGraphic(const std::function<void(const GraphicVisit&)>& visit);
  static Vec2 Project(const Camera* camera, Vec3 world);
};

}  // namespace Engine
