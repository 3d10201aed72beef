#pragma once

#include <cstdint>

namespace Vevidu::Game {

// Constants of the build that the player model names.
class GameConstants {
 public:
  // The version of the saved data's layout; it names the save directory and the cloud blob.
  static constexpr std::int32_t GameDataVersion = 11;
};

}  // namespace Vevidu::Game
