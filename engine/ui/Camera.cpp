/*
 * Converts between world units and screen pixels for a view centred on the node's world position,
 * and finds the main camera by a depth-first walk from the world's roots. Both directions of the
 * conversion rest on PixelsPerUnit, so they stay each other's inverse.
 */
#include "engine/ui/Camera.h"

#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

Camera* FindMain(const Node& node) {
  // An inactive node ends the search for its whole subtree, which skips the children as well.
  if (!node.ActiveSelf()) return nullptr;
  for (auto* camera : node.GetComponents<Camera>()) {
    if (camera->isMain && camera->IsActiveAndEnabled()) return camera;
  }
  for (const Node* child : node.Children()) {
    if (auto* found = FindMain(*child)) return found;
  }
  return nullptr;
}

}  // namespace

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

// Half the height is doubled to the full view: 1920 pixels at size 9.6 give 1920 / 19.2 = 100. The
// size must not be zero.
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) / (2 * orthographicSize); }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 eye = GetNode().Rect().WorldPosition();
  const float ppu = PixelsPerUnit();
  return {Screen::Width() / 2.0f + (world.x - eye.x) * ppu, Screen::Height() / 2.0f + (world.y - eye.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 eye = GetNode().Rect().WorldPosition();
  const float ppu = PixelsPerUnit();
  return {eye.x + (screen.x - Screen::Width() / 2.0f) / ppu, eye.y + (screen.y - Screen::Height() / 2.0f) / ppu,
          eye.z + screen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint({viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z});
}

Camera* Camera::Main() {
  for (Node* root : World::Main().Roots()) {
    if (auto* found = FindMain(*root)) return found;
  }
  return nullptr;
}

}  // namespace Engine
