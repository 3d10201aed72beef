/*
 * Sets a node's rectangle to the minimum or preferred size that LayoutUtility reports, one axis
 * after the other.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

namespace {

void Fit(Node& node, RectTransform::Axis axis, ContentSizeFitter::FitMode mode) {
  if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
  const LayoutSizes sizes = LayoutUtility::Sizes(node, axis);
  node.Rect().SetSizeWithCurrentAnchors(axis,
                                        mode == ContentSizeFitter::FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace

void ContentSizeFitter::ApplyLayout() {
  // The width first: a wrapped label's height depends on it.
  Fit(GetNode(), RectTransform::Axis::Horizontal, horizontalFit);
  // Sizes are asked for again here, after the new width is set, so the height answers to that
  // width.
  Fit(GetNode(), RectTransform::Axis::Vertical, verticalFit);
}

}  // namespace Engine
