#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Switches on the tiles badge of one set currency; the id is not checked.
class SetTilesBadgeCommand {
 public:
  static game::PlayerCommand Create(std::int32_t tileCurrEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetTilesBadgeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
