#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Counts one more bot match that this client created for the player.
class RecordBotMatchCreatedCommand {
 public:
  static game::PlayerCommand Create();

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordBotMatchCreatedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
