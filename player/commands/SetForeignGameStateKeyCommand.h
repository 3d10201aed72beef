#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Sets one pair of the foreign game state, creating the state when absent.
class SetForeignGameStateKeyCommand {
 public:
  static game::PlayerCommand Create(const std::string& key, const std::string& value);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetForeignGameStateKeyCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
