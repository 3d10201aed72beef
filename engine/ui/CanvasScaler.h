#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace Engine {

// Scales a root canvas: either a constant factor, or with the screen size
// around a reference resolution, matching its width (0), its height (1) or a
// blend of the two in log space.
class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;               // ConstantPixelSize only
  float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at 100 pixels per unit

  float ComputeScaleFactor(Vec2 screenSize) const;

 protected:
  void OnEnable() override;
};

}  // namespace Engine
