#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Swaps achievements of the active set: each added one, started afresh, takes
// the place of the removed one paired with it.
class ReplaceAchievementsInGroupCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementGroupEtid,
                                    const std::vector<std::int32_t>& removeAchievementEtids,
                                    const std::vector<std::int32_t>& addAchievementEtids);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ReplaceAchievementsInGroupCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
