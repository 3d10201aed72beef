#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Counts one gems-for-a-video offer taken, in a window that ends at the next
// UTC midnight after the day of its first offer; the daily cap reads it.
class IncrementRvGemCommand {
 public:
  static game::PlayerCommand Create();

  // Never an error result; raises no model event.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::IncrementRvGemCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
