#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

class Node;

// A node's sizes along one axis as layout groups and size fitters see them.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// Reads the layout sizes of a node: what its content asks for (a label its
// text, an image its sprite's native size, a linear layout group its
// children), else its current size, with its LayoutElement's values winning
// where they are set. The preferred size is never below the minimum.
class LayoutUtility {
 public:
  using Axis = RectTransform::Axis;

  static LayoutSizes Sizes(const Node& node, Axis axis);
};

}  // namespace Engine
