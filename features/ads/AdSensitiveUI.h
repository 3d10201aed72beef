#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "ui/core/IAdBanner.h"

namespace Vevidu::Game {

// Keeps a UI element clear of the ad bar: while the bar is visible the
// element sits OffsetY higher than where it was created, otherwise back
// there. It follows the bar each frame, without animation.
class AdSensitiveUI : public Engine::Component {
  ENGINE_COMPONENT(AdSensitiveUI)
 public:
  float OffsetY = 200;

  Engine::Vec2 CanonicalOffset() const { return canonicalOffset_; }
  Engine::Vec2 AdOffset() const { return {canonicalOffset_.x, canonicalOffset_.y + OffsetY}; }
  bool AdsVisible() const { return adsVisible_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Apply();

  Engine::Vec2 canonicalOffset_;
  bool adsVisible_ = false;
  float appliedOffsetY_ = 0;
};

}  // namespace Vevidu::Game
