/*
 * Rescales the node uniformly against its parent whenever either size differs from the one last
 * handled, and otherwise leaves it alone.
 */
#include "ui/widgets/FitParentScaler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Vevidu::Game {

float FitParentScaler::ScaleFor(Engine::Vec2 own, Engine::Vec2 parent) const {
  const float sx = parent.x / own.x;
  const float sy = parent.y / own.y;
  // For 200 × 100 in a 100 × 100 parent the ratios are 0.5 and 1: fitting takes 0.5, filling takes
  // 1.
  float scale = fillParent ? std::max(sx, sy) : std::min(sx, sy);
  if (scale > 1 && !expand) scale = 1;
  if (scale < 1 && !shrink) scale = 1;
  return scale;
}

bool FitParentScaler::Same(const std::optional<Engine::Vec2>& recorded, Engine::Vec2 size) {
  if (!recorded) return false;
  const Engine::Vec2 difference = *recorded - size;
  return difference.x * difference.x + difference.y * difference.y < SizeTolerance;
}

void FitParentScaler::OnUpdate() {
  Engine::Node& node = GetNode();
  if (node.Parent() == nullptr) return;
  const Engine::Vec2 own = node.Rect().Size();
  const Engine::Vec2 parent = node.Parent()->Rect().Size();
  if (Same(ownSize_, own) && Same(parentSize_, parent)) return;
  // An empty rectangle has no scale to fit it.
  if (own.x <= 0 || own.y <= 0) return;
  const float scale = ScaleFor(own, parent);
  node.Rect().SetLocalScale({scale, scale, 1});
  // Recorded only once the scale is set, so an empty rectangle is tried again next frame.
  ownSize_ = own;
  parentSize_ = parent;
}

}  // namespace Vevidu::Game
