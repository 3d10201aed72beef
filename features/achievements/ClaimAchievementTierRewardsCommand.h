#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays the current tier's goal rewards and moves the ladder on. A tier the
// score does not cover (a second claim queued before the first ran) pays
// nothing and succeeds, so a claim never pays twice.
class ClaimAchievementTierRewardsCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t entityTemplateId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimAchievementTierRewardsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
