#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Acknowledges the level-ups of one ladder: the seen level catches up with
// the level and the rewards queued for every level reached since the last
// acknowledgement are granted. Without a pending level-up it is an error.
class AcknowledgeLevelUpCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t levelConfigId);

  // At the command's own time.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::AcknowledgeLevelUpCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
