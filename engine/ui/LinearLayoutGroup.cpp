#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Engine {

void LinearLayoutGroup::ApplyLayout() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Vec2 size = GetNode().Rect().Size();
  const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const float mainInner = vertical_ ? inner.y : inner.x;
  const float crossInner = vertical_ ? inner.x : inner.y;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  const float n = static_cast<float>(children.size());

  std::vector<Vec2> sizes;
  float mainTotal = spacing * (n - 1);
  for (Node* child : children) {
    Vec2 s = PreferredSize(*child);
    if (vertical_) std::swap(s.x, s.y);  // s.x along the main axis from here on
    if (controlMain && expandMain) s.x = (mainInner - spacing * (n - 1)) / n;
    if (controlCross && expandCross) s.y = crossInner;
    mainTotal += s.x;
    sizes.push_back(s);
  }
  const Vec2 align = AlignmentFractions();
  const float mainAlign = vertical_ ? align.y : align.x;
  const float crossAlign = vertical_ ? align.x : align.y;
  float at = (vertical_ ? padding.top : padding.left) + std::max(0.0f, mainInner - mainTotal) * mainAlign;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    const float cross = (vertical_ ? padding.left : padding.top) + (crossInner - s.y) * crossAlign;
    if (vertical_) {
      Place(*children[i], {cross, at}, {s.y, s.x});
    } else {
      Place(*children[i], {at, cross}, {s.x, s.y});
    }
    at += s.x + spacing;
  }
}

}  // namespace Engine
