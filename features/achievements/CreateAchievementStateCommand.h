#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Makes sure the achievement has a record; an existing one stays as it is.
class CreateAchievementStateCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::CreateAchievementStateCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
