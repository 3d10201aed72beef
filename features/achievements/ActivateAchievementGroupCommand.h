#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Makes the achievements the group's active set, each started afresh, until
// the refresh time the manager chose.
class ActivateAchievementGroupCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementGroupEtid,
                                    const std::vector<std::int32_t>& achievementEtids, std::int64_t refreshTimestamp);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ActivateAchievementGroupCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
