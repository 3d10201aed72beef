#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays the cycle reward of a reached ladder threshold and removes its mark; a
// set-unlock threshold was paid when it was reached, so its claim pays nothing.
class ClaimCollectionLevelCommand {
 public:
  static game::PlayerCommand Create(std::int32_t collectionLevel);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimCollectionLevelCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
