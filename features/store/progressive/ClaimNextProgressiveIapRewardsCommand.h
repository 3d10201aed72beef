#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Moves the player one step up the progressive offer's ladder; a free or
// video step grants its rewards, a paid one's goods came with its sale. A
// claim past the last step grants nothing, logs it and answers OK (a failed
// command would stop the game).
class ClaimNextProgressiveIapRewardsCommand {
 public:
  static game::PlayerCommand Create();

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::ClaimNextProgressiveIapRewardsCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
