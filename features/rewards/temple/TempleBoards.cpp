#include "features/rewards/temple/TempleBoards.h"

namespace Vevidu::Game {

const std::array<TempleBoard, TempleManager::DoorCount>& TempleBoards::Doors() {
  // Wider than tall, taller than wide and square gems on every board but the first.
  static const std::array<TempleBoard, TempleManager::DoorCount> doors{{
      {16, {{2, 1}, {1, 2}, {1, 1}}},
      {25, {{2, 2}, {2, 1}, {1, 2}}},
      {25, {{2, 2}, {3, 1}, {1, 3}, {1, 1}}},
      {36, {{2, 2}, {2, 2}, {3, 1}, {1, 2}, {1, 1}}},
      {36, {{3, 2}, {2, 2}, {1, 3}, {2, 1}, {1, 1}}},
  }};
  return doors;
}

}  // namespace Vevidu::Game
