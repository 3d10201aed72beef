/*
 * Declares the command that empties a player's cached engagement modifiers, with one method to
 * build it and one to apply it to the player passed in.
 */
#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Declaring the two types is enough here, as they are used only by reference.
class Player;
struct PlayerCommandExecutionContext;

// Drops every cached engagement modifier.
class ForceResetAllEngagementModValuesCommand {
 public:
  static game::PlayerCommand Create();

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::ForceResetAllEngagementModValuesCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
