#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Stores the daily puzzle queue the manager rebuilt, in place of the old one.
class UpdateDailyPuzzleQueueCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::string>& newQueue);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::UpdateDailyPuzzleQueueCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
