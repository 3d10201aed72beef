#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lays the children out in a row (horizontal) or a column (vertical, top
// down) with spacing; may set their sizes (control) and share out the free
// space (force expand).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void ApplyLayout() override;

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
