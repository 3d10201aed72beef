#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

// Desaturated copies of textures for greyed-out graphics (SDL's renderer has
// no shaders): made once per texture version and dropped with the texture.
class GreyTextures {
 public:
  static std::shared_ptr<Texture> Of(const std::shared_ptr<Texture>& texture);
  // The grey of equal luminance (Rec. 601 weights), alpha kept.
  static Color Desaturate(Color color);
};

}  // namespace Engine
