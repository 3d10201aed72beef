#pragma once

#include <vector>

#include "content/grants/GrantContextType.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants a list of grants that its creator computed, under the creator's
// grant context, and reports them summed per resource, then the others.
class RewardGrantsCommand {
 public:
  // Copies the list. Not enqueued.
  static game::PlayerCommand Create(const std::vector<game::Grant>& rewards, GrantContextType grantContextType);

  // At the command's own time; never fails of its own.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RewardGrantsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
