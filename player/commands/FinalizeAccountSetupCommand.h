#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records that the player has set up an account; nothing clears the mark.
class FinalizeAccountSetupCommand {
 public:
  static game::PlayerCommand Create();

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::FinalizeAccountSetupCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
