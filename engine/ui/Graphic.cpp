/*
 * Works out where a graphic draws and where it takes hits, and hands out the stamps PartsStamp
 * returns.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Engine {

Rect Graphic::RectIn(const GraphicContext& context) const {
  return context.rect ? *context.rect : GetNode().Rect().GetRect();
}

Rect Graphic::HitRect() const {
  const Rect r = GetNode().Rect().GetRect();
  // A 20 by 60 rectangle with a 44 by 44 minimum takes hits over 44 by 60.
  const float width = std::max(r.width, touchMinimum_.x);
  const float height = std::max(r.height, touchMinimum_.y);
  const Vec2 centre = r.Center();
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

std::uint64_t Graphic::NewPartsStamp() {
  static std::uint64_t last = 0;  // main thread only, as the scene is
  return ++last;
}

}  // namespace Engine
