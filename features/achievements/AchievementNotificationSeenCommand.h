#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records the highest tier the score reaches as notified; an achievement
// without a record records nothing.
class AchievementNotificationSeenCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::AchievementNotificationSeenCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
