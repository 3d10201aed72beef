#pragma once

#include "engine/math/Vec2.h"

namespace Engine {
class RawImage;
}

namespace Vevidu::Common {

class TextureImageExtensions {
 public:
  // Sizes a texture image to fit its parent's rectangle (less `padding` as a
  // fraction) keeping the texture's aspect ratio, with the bounds turned when
  // the image is turned a quarter about the view axis; no texture gives a
  // size of 0. Answers the resulting size delta.
  static Engine::Vec2 SizeToParent(Engine::RawImage& image, float padding = 0);
};

}  // namespace Vevidu::Common
