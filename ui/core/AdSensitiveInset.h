#pragma once

#include "engine/scene/Component.h"

namespace Vevidu::Game {

// Keeps an area that reaches down to the ad bar clear of it: while the bar
// shows a banner the area's bottom edge stands OffsetY higher than where it
// was made, so what the area holds shrinks with it rather than sliding under
// whatever rises over the bar. It follows the bar each frame, without
// animation.
class AdSensitiveInset : public Engine::Component {
  ENGINE_COMPONENT(AdSensitiveInset)
 public:
  float OffsetY = 200;

  float CanonicalBottom() const { return canonicalBottom_; }
  bool AdsVisible() const { return adsVisible_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Apply();

  float canonicalBottom_ = 0;
  bool adsVisible_ = false;
  float appliedOffsetY_ = 0;
};

}  // namespace Vevidu::Game
