#pragma once

#include <string>

namespace Vevidu::Game {

// The last load of one full-screen ad unit, with the SDK's revenue estimate
// for it as given (no scaling) and a fresh id per load.
struct AvailableVideoInventory {
  bool IsRewarded = false;
  std::string AdUnitId;
  double CPM = 0;
  std::string LoadId;
};

}  // namespace Vevidu::Game
