#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lays the children out in a row (horizontal) or a column (vertical, top
// down) with spacing. Along an axis it controls it sets the children's
// sizes from their layout sizes: between minimum and preferred when space is
// short, preferred plus a share of the rest by flexible weight when there
// is more (force expand gives every child a weight of at least 1). Along an
// axis it does not control a child keeps its size.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void ApplyLayout() override;
  std::optional<LayoutSizes> ContentSizes(RectTransform::Axis axis) const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  LinearLayoutGroup(const LinearLayoutGroup&) = default;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace Engine
