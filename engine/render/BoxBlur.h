#pragma once

#include "engine/render/RgbaImage.h"

namespace Engine {

// A Gaussian blur on the processor, approximated by three box passes per
// axis (their sum has the Gaussian's spread). Wide blurs first shrink the
// picture by a whole factor, which keeps each pass small; the caller draws
// the smaller result stretched with bilinear filtering.
class BoxBlur {
 public:
  // `sigma` is the standard deviation in pixels of `image`; 0 or less returns it unchanged.
  static RgbaImage Apply(const RgbaImage& image, float sigma);

  // The factor Apply shrinks by for `sigma`: a blur of at least 3 pixels per shrunk pixel.
  static int ShrinkFactor(float sigma);
};

}  // namespace Engine
