#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Stamps the start of a play session with the device's UTC clock, from
// which the next bank counts.
class StartSessionCommand {
 public:
  static game::PlayerCommand Create();

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::StartSessionCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
