/*
 * Holds the steps that concrete layout groups share: choosing the children, reading their sizes,
 * turning the alignment into fractions and writing each rectangle. A forced pass calls ApplyLayout
 * on groups and fitters in list order, once each.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

void LayoutGroup::ForceLayoutPass() { ForceLayoutPass(World::Main().LiveComponents()); }

void LayoutGroup::ForceLayoutPass(const std::vector<std::shared_ptr<Component>>& live) {
  for (const auto& component : live) {
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* group = ComponentCast<LayoutGroup>(component.get())) group->ApplyLayout();
    if (auto* fitter = ComponentCast<ContentSizeFitter>(component.get())) fitter->ApplyLayout();
  }
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> out;
  for (Node* child : GetNode().Children()) {
    if (!child->ActiveSelf()) continue;
    const auto* element = child->GetComponent<LayoutElement>();
    // A disabled element is passed over, so its ignoreLayout has no effect.
    if (element && element->Enabled() && element->ignoreLayout) continue;
    out.push_back(child);
  }
  return out;
}

// Zero counts as set, and a negative value keeps the current size. Neither content nor minimums
// are looked at.
Vec2 LayoutGroup::PreferredSize(const Node& child) {
  Vec2 size = child.Rect().Size();
  if (const auto* element = child.GetComponent<LayoutElement>(); element && element->Enabled()) {
    if (element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0) size.y = element->preferredHeight;
  }
  return size;
}

// The second fraction counts down from the top row: LowerCenter is 7, which gives {0.5, 1}.
Vec2 LayoutGroup::AlignmentFractions() const {
  const int a = static_cast<int>(childAlignment);
  // The alignments run row by row through a 3 x 3 grid: a / 3 is the row.
  return {static_cast<float>(a % 3) / 2.0f, static_cast<float>(a / 3) / 2.0f};  // NOLINT(bugprone-integer-division)
}

void LayoutGroup::Place(Node& child, Vec2 topLeft, Vec2 size) {
  RectTransform& rect = child.Rect();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetSizeDelta(size);
  const Vec2 pivot = rect.Pivot();
  // The position is that of the pivot, y up: a 100 x 40 child with a centred pivot at {10, 20}
  // gets {60, -40}.
  rect.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y});
}

}  // namespace Engine
