/*
 * Lays children out in a row or a column with one piece of code, where vertical_ decides which
 * axis is the main one. ContentSizes reports upwards what the children need, and ApplyLayout works
 * downwards from the size the node has now. Both take their children from LayoutChildren and
 * measure them through LayoutUtility, so nested groups are counted by their content.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Engine {

namespace {

using Axis = RectTransform::Axis;

// Sizes along the main axis that share `available`: min to preferred while
// short of room, then the rest by flexible weight.
std::vector<float> ShareOut(const std::vector<LayoutSizes>& sizes, float available) {
  float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
  for (const auto& s : sizes) {
    sumMin += s.min;
    sumPreferred += s.preferred;
    sumFlexible += s.flexible;
  }
  std::vector<float> out;
  for (const auto& s : sizes) {
    if (available < sumPreferred) {
      // Below the sum of the minimums t stays at 0 and the children overflow. If minimums and
      // preferreds add up to the same there is no range to divide by, and 1 gives each child its
      // preferred size.
      const float t =
          sumPreferred > sumMin ? std::clamp((available - sumMin) / (sumPreferred - sumMin), 0.0f, 1.0f) : 1;
      out.push_back(s.min + (s.preferred - s.min) * t);
    } else {
      const float extra = available - sumPreferred;
      // With no weights the extra room stays free, and the alignment decides where it goes.
      out.push_back(s.preferred + (sumFlexible > 0 ? extra * s.flexible / sumFlexible : 0));
    }
  }
  return out;
}

}  // namespace

// Sizes add up along the main axis, while across it the largest child counts. Children preferring
// 100 and 200, with spacing 10 and padding 5 on each side, ask for 320 along a row. The flexible
// size stays 0.
std::optional<LayoutSizes> LinearLayoutGroup::ContentSizes(Axis axis) const {
  const auto children = LayoutChildren();
  const bool alongMain = (axis == Axis::Vertical) == vertical_;
  const float pad = axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
  LayoutSizes total;
  for (const Node* child : children) {
    const LayoutSizes s = LayoutUtility::Sizes(*child, axis);
    if (alongMain) {
      total.min += s.min;
      total.preferred += s.preferred;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
    }
  }
  // The size is unsigned, so subtracting 1 from an empty list would wrap round. An empty group
  // asks for its padding alone.
  if (alongMain && !children.empty()) {
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += pad;
  total.preferred += pad;
  return total;
}

void LinearLayoutGroup::ApplyLayout() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  // Only this local list is reversed; the node keeps its child order.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Vec2 size = GetNode().Rect().Size();
  const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const float mainInner = vertical_ ? inner.y : inner.x;
  const float crossInner = vertical_ ? inner.x : inner.y;
  const Axis mainAxis = vertical_ ? Axis::Vertical : Axis::Horizontal;
  const Axis crossAxis = vertical_ ? Axis::Horizontal : Axis::Vertical;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  const float n = static_cast<float>(children.size());

  std::vector<LayoutSizes> mainSizes;
  for (Node* child : children) {
    LayoutSizes s = LayoutUtility::Sizes(*child, mainAxis);
    if (expandMain) s.flexible = std::max(s.flexible, 1.0f);
    mainSizes.push_back(s);
  }
  const std::vector<float> shared = ShareOut(mainSizes, mainInner - spacing * (n - 1));

  std::vector<Vec2> sizes;  // x along the main axis from here on
  float mainTotal = spacing * (n - 1);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Vec2 s = PreferredSize(*children[i]);
    if (vertical_) std::swap(s.x, s.y);
    // The shared sizes, and with them forced expansion, take effect only when the group controls
    // the main axis.
    if (controlMain) s.x = shared[i];
    if (controlCross) {
      const LayoutSizes c = LayoutUtility::Sizes(*children[i], crossAxis);
      const bool fill = expandCross || c.flexible > 0;
      // A child that does not fill is held to the room inside the padding, but its minimum wins
      // over both: with 290 of room, a preferred 400 becomes 290 and a minimum of 300 stays 300.
      s.y = std::max(c.min, fill ? crossInner : std::min(c.preferred, crossInner));
    }
    mainTotal += s.x;
    sizes.push_back(s);
  }
  const Vec2 align = AlignmentFractions();
  const float mainAlign = vertical_ ? align.y : align.x;
  const float crossAlign = vertical_ ? align.x : align.y;
  // When the content is too long the free space counts as 0, so it starts at the padding and
  // spills over the far end.
  float at = (vertical_ ? padding.top : padding.left) + std::max(0.0f, mainInner - mainTotal) * mainAlign;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    // This is not held at 0: a centred child of 140 in 100 of room starts 20 before the padding's
    // edge.
    const float cross = (vertical_ ? padding.left : padding.top) + (crossInner - s.y) * crossAlign;
    if (vertical_) {
      // Main and cross are swapped back into x and y for a column.
      Place(*children[i], {cross, at}, {s.y, s.x});
    } else {
      Place(*children[i], {at, cross}, {s.x, s.y});
    }
    at += s.x + spacing;
  }
}

}  // namespace Engine
