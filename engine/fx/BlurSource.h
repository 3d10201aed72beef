#pragma once

#include <cmath>
#include <memory>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {

// Blurs what the screen shows behind its blurred images: at each blurred
// image's place in draw order the backend reads back what was drawn so far,
// blurs it by `strength` and keeps it as the picture. It captures at most
// `maxUpdateRate` times a second of real time: +infinity every frame, 0
// never again once it has a picture (the last one stays). Disabled, its
// images draw nothing.
class BlurSource : public Component {
  ENGINE_COMPONENT(BlurSource)
 public:
  // The blur's standard deviation in screen pixels; 0 shows the picture sharp.
  float strength = 0;
  float maxUpdateRate = INFINITY;

  // The last blurred picture (transparent until the first capture).
  const std::shared_ptr<Texture>& Picture() const;
  // Whether a capture is due at `realtime` seconds; when it is, counts it as taken.
  bool TakeCaptureDue(double realtime);

 private:
  mutable std::shared_ptr<Texture> picture_;
  std::optional<double> lastCapture_;
};

}  // namespace Engine
