#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Adds the manager's increment to an achievement's score and, for an
// achievement that resets at the end of the day, stamps the local midnight
// its score lasts until. The manager has decided that it scores.
class ScoreAchievementCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t entityTemplateId, std::int32_t score);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ScoreAchievementCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
