#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records a finished decoration world and pays the world's rewards, once:
// a world already recorded pays nothing again.
class DecorationWorldCompletedCommand {
 public:
  static game::PlayerCommand Create(std::int32_t taskWorldEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::DecorationWorldCompletedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
