/*
 * Turns the safe area's pixel edges into fractions of the screen for the anchors and zeroes the
 * offsets, so the node's edges rest on them whatever the canvas scale.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/device/Screen.h"
#include "engine/scene/Node.h"

namespace Engine {

void SafeAreaFitter::Fit() {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  // Without a size there is nothing to divide by; the rect stays as it was.
  if (width <= 0 || height <= 0) return;
  const RectI safe = Screen::SafeArea();
  RectTransform& rect = GetNode().Rect();
  rect.SetAnchors({static_cast<float>(safe.x) / width, static_cast<float>(safe.y) / height},
                  {static_cast<float>(safe.x + safe.width) / width, static_cast<float>(safe.y + safe.height) / height});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
}

}  // namespace Engine
