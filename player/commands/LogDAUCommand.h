#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Counts one more day of daily activity and starts the day's values anew.
// Its creator decides whether the day is new; the command counts whatever it is given.
class LogDAUCommand {
 public:
  static game::PlayerCommand Create(std::int32_t indexDay);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogDAUCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
