#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Switches off every tiles badge (their amounts stay) and stamps the client
// timer, from which the lobby re-raises a badge a day later.
class ClearTilesBadgeCommand {
 public:
  static constexpr const char* ClearTileBadgeFlag = "clear_tiles_badge";

  static game::PlayerCommand Create();

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClearTilesBadgeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
