#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
class TempleManager;
struct PlayerCommandExecutionContext;

// The temple's four commands. Each runs at the game clock and first moves the
// record into the current window (a new window resets it). A command that
// would give the player what the rules do not (a break without a pickaxe, a
// door with no tile broken or none left, a paid pickaxe past the limit or
// unpaid, a video pickaxe while cooling down) is refused with a warning and
// changes nothing.
class TempleCommands {
 public:
  // Each execution holds its own manager: the manager keeps no state. An
  // execution never waits, so it takes its manager unbound (RunsUnbound).
  static void Register(PlayerCommandRegistry& registry);
};

class TempleBreakTileCommand {
 public:
  static game::PlayerCommand Create(std::int32_t row, std::int32_t col, std::int32_t cost);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::TempleBreakTileCommand& command,
                                                                Player& player, const TempleManager& temple,
                                                                Engine::RunsUnbound /*neverWaits*/ = {});
};

// Pays the chest of the door being opened; the result carries what was paid.
// Content without a chest for that door is a fault.
class TempleDoorCompleteCommand {
 public:
  static game::PlayerCommand Create();
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::TempleDoorCompleteCommand& command,
                                                                Player& player, const TempleManager& temple,
                                                                Engine::RunsUnbound /*neverWaits*/ = {});
};

class TemplePurchasePickaxeCommand {
 public:
  static game::PlayerCommand Create(bool rv, std::int32_t resourceEtid, std::int32_t cost, std::int32_t amount);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::TemplePurchasePickaxeCommand& command,
                                                                Player& player, const TempleManager& temple,
                                                                Engine::RunsUnbound /*neverWaits*/ = {});
};

// Installs the carried record as the new window's, unchanged.
class TempleResetCommand {
 public:
  static game::PlayerCommand Create(const game::TempleState& state);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::TempleResetCommand& command,
                                                                Player& player);
};

}  // namespace Vevidu::Game
