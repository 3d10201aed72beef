#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Sets one of the player's named counters to an absolute value. The increment
// factories read the current player's counter when they run and store the
// sum, so two increments made before the first has run raise it once.
class SetCounterCommand {
 public:
  static game::PlayerCommand Create(const std::string& counter, std::int32_t amount);
  // The current player's counter now (absent: 0) plus `amount`.
  static game::PlayerCommand Increment(const std::string& counter, std::int32_t amount);
  static game::PlayerCommand IncrementCounter(const std::string& counterName);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetCounterCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
