#pragma once

#include <cstdint>
#include <string>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// Shortcuts of the two commonest lookups through the current player's
// template manager. Without a current player they log an error and answer
// as for missing content.
class ET {
 public:
  static const game::EntityTemplate* Get(std::int32_t etid);
  static std::string GetName(std::int32_t etid);
  // A null template gives "NULL_ET".
  static std::string GetName(const game::EntityTemplate* et);
};

}  // namespace Vevidu::Game
