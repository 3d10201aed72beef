/*
 * Declares two static functions that share no state: one packs a map of text pairs into a command
 * envelope, the other writes such a command's pairs into a player's record.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Replaces the whole foreign game state, the text pairs kept for another game.
class SetForeignGameStateCommand {
 public:
  // Copies the pairs into a new envelope whose header is still unset; no player changes until the
  // command is executed.
  static game::PlayerCommand Create(const std::map<std::string, std::string>& map);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetForeignGameStateCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
