#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays the group's reward once every achievement of a non-empty active set
// is complete, once per set.
class ClaimAchievementGroupRewardCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t entityTemplateId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimAchievementGroupRewardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
