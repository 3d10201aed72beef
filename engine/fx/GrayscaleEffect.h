#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Greys out its node and everything under it while enabled: each graphic is
// drawn with its colours and its texture desaturated (alpha kept).
class GrayscaleEffect : public Component {
  ENGINE_COMPONENT(GrayscaleEffect)
};

}  // namespace Engine
