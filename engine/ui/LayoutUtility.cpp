/*
 * Works out a node's sizes along one axis in layers: its content first, its current rectangle if
 * the content gives no answer, then the values set on its LayoutElement. A nested layout group
 * answers by calling back into Sizes for its children, so a measurement can run down a whole
 * subtree. Nothing is written to the nodes.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {

// The first source with an answer wins, so a group that returns none still lets a label or image
// on the same node speak.
std::optional<LayoutSizes> FromContent(const Node& node, LayoutUtility::Axis axis) {
  const bool horizontal = axis == LayoutUtility::Axis::Horizontal;
  if (const auto* group = node.GetComponent<LayoutGroup>(); group && group->Enabled()) {
    if (auto sizes = group->ContentSizes(axis)) return sizes;
  }
  if (const auto* label = node.GetComponent<Label>(); label && label->Enabled()) {
    // The height is the text's at the current width; the width is the text's on one line per paragraph.
    const Vec2 size = horizontal ? label->PreferredSize() : label->PreferredSize(node.Rect().Size().x);
    return LayoutSizes{0, horizontal ? size.x : size.y, 0};
  }
  if (const auto* image = node.GetComponent<Image>(); image && image->Enabled() && image->GetSprite()) {
    const auto& sprite = *image->GetSprite();
    const float scale = 100.0f / sprite.PixelsPerUnit();
    return LayoutSizes{0, (horizontal ? sprite.GetRect().width : sprite.GetRect().height) * scale, 0};
  }
  return std::nullopt;
}

}  // namespace

LayoutSizes LayoutUtility::Sizes(const Node& node, Axis axis) {
  const bool horizontal = axis == Axis::Horizontal;
  // A node without content that a group has resized will ask for that new size next time.
  LayoutSizes sizes =
      FromContent(node, axis).value_or(LayoutSizes{0, horizontal ? node.Rect().Size().x : node.Rect().Size().y, 0});
  if (const auto* element = node.GetComponent<LayoutElement>(); element && element->Enabled()) {
    const float min = horizontal ? element->minWidth : element->minHeight;
    const float preferred = horizontal ? element->preferredWidth : element->preferredHeight;
    const float flexible = horizontal ? element->flexibleWidth : element->flexibleHeight;
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
  }
  // This comes after the overrides so that a minimum set on its own also lifts the preferred size.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

}  // namespace Engine
