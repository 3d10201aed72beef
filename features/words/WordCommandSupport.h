#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "common/time/DateTime.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;

// A begun word level as the submit and spray commands find it: its state and
// its template, or the error text of the first thing missing.
struct BegunWordLevel {
  game::WordLevelPersistentState* State = nullptr;
  const game::EntityTemplate* Template = nullptr;
};
std::variant<BegunWordLevel, std::string> FindBegunWordLevel(Player& player, std::int32_t levelEtid);

// The command's own time, at which its grants are made.
Common::DateTime WordCommandTime(const game::PlayerCommand& containingCommand);

}  // namespace Vevidu::Game
