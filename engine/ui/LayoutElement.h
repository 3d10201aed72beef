#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// How a child takes part in its parent's layout group: left out entirely, or
// with a preferred size (negative: its current size).
class LayoutElement : public Component {
  ENGINE_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace Engine
