#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Starts a seasonal achievement's season for the player, replacing the one
// recorded before. Refused while the recorded season is still running.
class ActivateSeasonalAchievementCommand {
 public:
  static game::PlayerCommand Create(std::int32_t achievementEtid, std::int64_t eventInstanceId,
                                    std::int32_t startDateYear);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ActivateSeasonalAchievementCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
