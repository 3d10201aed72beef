#pragma once

#include <cstddef>

#include "engine/render/DrawList.h"

namespace Engine {

// Flattens the world's graphics into the frame's draw list in the draw order
// (see DrawOrder), with canvas-group alpha and the controls' tints multiplied
// into every element and rectangle masks clipping.
class DrawListBuilder {
 public:
  // `expectedItems`: room made for that many items first (the last frame's count).
  static DrawList Build(int screenWidth, int screenHeight, std::size_t expectedItems = 0);
};

}  // namespace Engine
