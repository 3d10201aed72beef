#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// How a child takes part in its parent's layout group: left out entirely, or
// with sizes of its own that win over what its content asks for (negative:
// not set). A layout group that controls a child's size gives it at least
// its minimum, its preferred size when there is room, and a share of the
// space left over by its flexible weight.
class LayoutElement : public Component {
  ENGINE_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace Engine
