#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

class Node;

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Places the active children of its node. The frame loop's layout pass runs
// every enabled group each frame, parents before children; a forced pass runs
// them at once.
class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void ApplyLayout() = 0;
  // The sizes its children ask of its node along an axis, padding included; none: it does not say.
  virtual std::optional<LayoutSizes> ContentSizes(RectTransform::Axis /*axis*/) const { return std::nullopt; }

  // Runs every enabled layout group and content size fitter of the world now, in the order they were made.
  static void ForceLayoutPass();
  // The same over the world's live components the caller has just listed.
  static void ForceLayoutPass(const std::vector<std::shared_ptr<Component>>& live);

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  // Active children that take part (no LayoutElement ignoring the layout).
  std::vector<Node*> LayoutChildren() const;
  // The child's size as the layout sees it (its LayoutElement's preferred size when set).
  static Vec2 PreferredSize(const Node& child);
  // Fractions (0 left/bottom .. 1 right/top) of the free space that go before the content.
  Vec2 AlignmentFractions() const;
  // Puts the child's rectangle with its top-left corner at `topLeft`
  // (measured from the parent's top-left corner, y down) and the given size.
  static void Place(Node& child, Vec2 topLeft, Vec2 size);
};

}  // namespace Engine
