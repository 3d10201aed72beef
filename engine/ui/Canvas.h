#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A surface the UI is drawn on. A root canvas (no canvas above it) in a
// screen mode covers the screen: its rectangle is the screen divided by the
// scale factor of its CanvasScaler. A canvas sorts on its own when it is a
// root or overrides sorting: by render mode (overlay above the others), then
// sorting layer, then sorting order, then tree order; within a canvas, the
// sibling order is the draw order.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
  ENGINE_REFS(Component, worldCamera)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Ref<Camera> worldCamera;
  float planeDistance = 100;

  bool IsRootCanvas() const;
  Canvas& RootCanvas();
  bool IsSortingCanvas() const { return IsRootCanvas() || overrideSorting; }
  // The root canvas's scale factor (1 without a scaler or in world space).
  float ScaleFactor();
  // The camera that draws it: none for an overlay.
  Camera* DrawingCamera();

  // Sizes and places a root screen canvas over the screen. The frame loop
  // calls it every frame; it also runs when the canvas or its scaler wakes.
  void ApplyScreenPlacement();

 protected:
  void OnEnable() override { ApplyScreenPlacement(); }
};

}  // namespace Engine
