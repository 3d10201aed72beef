/*
 * Creates the picture on first request and limits how often it is captured.
 */
#include "engine/fx/BlurSource.h"

namespace Engine {

const std::shared_ptr<Texture>& BlurSource::Picture() const {
  if (!picture_) picture_ = Texture::Create(1, 1, "BlurPicture");
  return picture_;
}

bool BlurSource::TakeCaptureDue(double realtime) {
  // At a rate of 2 a capture is due 0.5 s after the last; 1e-9 absorbs rounding, and a rate of 0
  // stops before the division.
  const bool due = !lastCapture_ || std::isinf(maxUpdateRate) ||
                   (maxUpdateRate > 0 && realtime - *lastCapture_ >= 1.0 / maxUpdateRate - 1e-9);
  if (due) lastCapture_ = realtime;
  return due;
}

}  // namespace Engine
