#pragma once

#include <memory>

namespace Engine {
class Texture;
}

namespace Vevidu::Common {

// Scaled copies of readable textures, made on the processor.
class TextureUtils {
 public:
  enum class ImageFilterMode {
    Nearest = 0,
    Biliner = 1,  // bilinear
    Average = 2,
  };

  // A new RGBA texture "TextureUtils Resize Tex" of the source's size times
  // `pScale` (nearest whole numbers, halves to even; at least 1 × 1),
  // sampled at the source position of each destination pixel's lower-left
  // corner. Samples past the last row or column take the edge.
  static std::shared_ptr<Engine::Texture> ResizeTexture(const Engine::Texture& pSource, ImageFilterMode pFilterMode,
                                                        float pScale);
};

}  // namespace Vevidu::Common
