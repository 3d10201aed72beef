/*
 * Finds the root of nested canvases and fits that root over the screen. Scale and drawing camera
 * are always read from the root, so a nested canvas's own mode and scaler don't count. Disabled
 * canvases above are passed over in both upward walks.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

bool Canvas::IsRootCanvas() const {
  for (const Node* n = GetNode().Parent(); n; n = n->Parent()) {
    bool enabled = false;
    n->ForEachComponent<Canvas>([&enabled](const Canvas& canvas) {
      enabled = canvas.Enabled();
      // Returning false ends the visit at the first enabled canvas; going on could let a disabled
      // one overwrite the result.
      return !enabled;
    });
    if (enabled) return false;
  }
  return true;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
    n->ForEachComponent<Canvas>([&root](Canvas& canvas) {
      // Each enabled canvas further up replaces the last, so the topmost wins.
      if (canvas.Enabled()) root = &canvas;
    });
  }
  return *root;
}

float Canvas::ScaleFactor() {
  Canvas& root = RootCanvas();
  if (root.renderMode == RenderMode::WorldSpace) return 1;
  auto* scaler = root.GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1;
  return scaler->ComputeScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Camera* Canvas::DrawingCamera() {
  Canvas& root = RootCanvas();
  if (root.renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root.worldCamera.Get();
}

void Canvas::ApplyScreenPlacement() {
  if (IsDestroyed() || renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  const float scale = ScaleFactor();
  // Size and scale cancel out: a 720 pixel screen at scale 2/3 gives a rectangle 1080 wide, drawn
  // 720 wide.
  const Vec2 size{width / scale, height / scale};
  RectTransform& rect = GetNode().Rect();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetLocalEulerAngles({});
  Mat4 world = Mat4::TRS({width / 2, height / 2, 0}, {}, {scale, scale, scale});
  // Without a camera the canvas keeps the pixel placement of an overlay.
  Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  if (camera) {
    const Vec3 eye = camera->GetNode().Rect().WorldPosition();
    // Turns pixels into world units, so the canvas fills the camera's view at any orthographic
    // size.
    const float unitsPerPixel = 1.0f / camera->PixelsPerUnit();
    world = Mat4::TRS({eye.x, eye.y, eye.z + planeDistance}, {}, Vec3::One() * (scale * unitsPerPixel));
  }
  GetNode().SetWorldPlacement(world, size);
}

}  // namespace Engine
