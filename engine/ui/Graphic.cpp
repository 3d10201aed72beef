#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"

namespace Engine {

Rect Graphic::RectIn(const GraphicContext& context) const {
  return context.rect ? *context.rect : GetNode().Rect().GetRect();
}

std::uint64_t Graphic::NewPartsStamp() {
  static std::uint64_t last = 0;  // main thread only, as the scene is
  return ++last;
}

}  // namespace Engine
