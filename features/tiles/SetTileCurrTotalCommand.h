#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Stores, per set currency, what the sets still ask of it, with the tuning's
// version, replacing what was stored.
class SetTileCurrTotalCommand {
 public:
  static game::PlayerCommand Create(const std::map<std::int32_t, std::int32_t>& totals);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetTileCurrTotalCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
