/*
 * Declares the command that stores an engagement modifier, with one function to build it and one
 * to apply it to a player.
 */
#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Declared only, as the functions below take them by reference; code that uses their members needs
// their own headers.
class Player;
struct PlayerCommandExecutionContext;

// Caches one engagement modifier under its unique value id, added or replaced.
class SetEngagementModValueCommand {
 public:
  // Changes no player; the value is stored when ExecuteCommand() runs.
  static game::PlayerCommand Create(const std::string& id, float value);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetEngagementModValueCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
