#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Lets owed requests go once the services have acknowledged them, refused them for good, or their event ended. A
// token the record does not hold changes nothing.
class SettleOwedServiceRequestsCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::string>& tokens);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SettleOwedServiceRequestsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
