#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Keeps the push token of each of the player's devices, one entry per device id.
class RecordDeviceTokenCommand {
 public:
  // Note the argument order: the platform comes before the token.
  static game::PlayerCommand Create(const std::string& deviceId, const std::string& platform, const std::string& token);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordDeviceTokenCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
