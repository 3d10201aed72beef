#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records that the player reported another player's profile picture. Every
// report appends, so a player reported twice is listed twice.
class ProfilePictureReportedCommand {
 public:
  static game::PlayerCommand Create(std::int64_t playerId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ProfilePictureReportedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
