#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Sets one of the player's named flags to an absolute value; the increment
// factory reads the player's flag when it runs and stores the sum.
class SetFlagCommand {
 public:
  static game::PlayerCommand Create(const std::string& flagName, std::int32_t flagValue);
  // `p`'s flag now (absent: 0) plus `amount`.
  static game::PlayerCommand CreateIncrement(const Player& p, const std::string& flagName, std::int32_t amount);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetFlagCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
