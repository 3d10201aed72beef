#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Clips the drawing of its subtree to its rectangle's on-screen bounds
// (axis-aligned).
class RectMask : public Component {
  ENGINE_COMPONENT(RectMask)
};

}  // namespace Engine
