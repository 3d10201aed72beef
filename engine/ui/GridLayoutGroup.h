#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lays the children out in cells of one size, row by row from the top-left,
// with a fixed column count, a fixed row count, or as many columns as fit.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout() override;
};

}  // namespace Engine
