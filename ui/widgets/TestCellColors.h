#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace Vevidu::Game {

// The colours of the test cells: a see-through background drawn from a
// generator seeded with the cell's index, and a label of the opposite colour.
struct TestCellColors {
  Engine::Color background;
  Engine::Color label;

  static TestCellColors ForIndex(std::int32_t cellIndex);
};

}  // namespace Vevidu::Game
