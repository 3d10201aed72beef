#pragma once

#include "game/templates/content_common.pb.h"

namespace game {

// The colour a ProtoColor stands for: each channel divided by 255, neither
// rounded nor clamped, so a channel outside 0..255 gives a value outside 0..1.
struct ColorValue {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

inline ColorValue ToColorValue(const ProtoColor& color) {
  return {static_cast<float>(color.r() / 255.0), static_cast<float>(color.g() / 255.0),
          static_cast<float>(color.b() / 255.0), static_cast<float>(color.a() / 255.0)};
}

}  // namespace game
