#pragma once

#include <string>

#include "ui/widgets/GridCellData.h"
#include "ui/widgets/ListCellData.h"

namespace Vevidu::Game {

// The items of the test list and grid cells: one text each.
struct TestListCellData : ListCellData {
  std::string TestPayload;
};

struct TestGridCellData : GridCellData {
  std::string TestPayload;
};

}  // namespace Vevidu::Game
