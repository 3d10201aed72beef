#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays a completed stage's reward once. The claim is marked before the
// reward's grant list is applied, so a reward template that is gone pays
// nothing and cannot be claimed again.
class ClaimStageRewardCommand {
 public:
  static game::PlayerCommand Create(std::int32_t entityTemplateId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimStageRewardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
