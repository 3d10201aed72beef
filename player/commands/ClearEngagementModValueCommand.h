#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Drops one cached engagement modifier, so that the next ask computes it anew.
class ClearEngagementModValueCommand {
 public:
  static game::PlayerCommand Create(const std::string& id);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClearEngagementModValueCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
