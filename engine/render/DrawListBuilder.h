#pragma once

#include "engine/render/DrawList.h"

namespace Engine {

class Canvas;
class Node;

// Flattens the world's canvases into the frame's draw list: canvases that
// sort on their own in sorting order, each drawing its subtree depth first in
// sibling order, with canvas-group alpha multiplied into every element and
// rectangle masks clipping.
class DrawListBuilder {
 public:
  static DrawList Build(int screenWidth, int screenHeight);

 private:
  struct Walk;
};

}  // namespace Engine
