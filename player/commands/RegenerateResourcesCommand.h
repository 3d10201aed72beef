#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants every regeneration step of the listed resources that has fallen due
// by the command's time, so time spent offline is caught up; a resource below
// its maximum without a clock only has its clock started. The stored moment
// advances by whole intervals, keeping the clock's phase.
class RegenerateResourcesCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::int32_t>& resources);

  // Never fails: ids without a regenerating resource behind them are skipped.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RegenerateResourcesCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
