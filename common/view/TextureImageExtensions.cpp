/*
 * Fits the image to the full height first and falls back to the full width if that is too wide,
 * then writes both axes to its rectangle. Without a parent the size is left unchanged.
 */
#include "common/view/TextureImageExtensions.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/math/Mat4.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"

namespace Vevidu::Common {

Engine::Vec2 TextureImageExtensions::SizeToParent(Engine::RawImage& image, float padding) {
  Engine::RectTransform& rect = image.GetNode().Rect();
  float width = 0;
  float height = 0;
  if (const auto& texture = image.GetTexture()) {
    const Engine::Node* parent = image.GetNode().Parent();
    if (!parent) return rect.SizeDelta();
    Engine::Vec2 bounds = parent->Rect().Size();
    // Whole degrees, halves to even, as the turn is compared.
    const auto degrees = static_cast<long>(std::nearbyint(Engine::NormalizeDegrees(rect.LocalEulerAngles().z)));
    // Turns of 90 and 270 degrees both leave 90.
    if (degrees % 180 == 90) std::swap(bounds.x, bounds.y);
    const float ratio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    const float f = padding > std::numeric_limits<float>::denorm_min() ? 1 - padding : 1;
    height = f * bounds.y;
    width = ratio * height;
    // With a 200 × 100 texture, a 100 × 100 parent and padding 0.1, height 90 gives width 180, so
    // the result is 90 × 45.
    if (width > f * bounds.x) {
      width = f * bounds.x;
      height = width / ratio;
    }
  }
  rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
  rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
  return rect.SizeDelta();
}

}  // namespace Vevidu::Common
