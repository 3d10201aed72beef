#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Records that the player holds or releases one card of the hand (by its
// unique id). It looks in the current player record and leaves nothing
// behind for a match without a turn state there.
class MatchPlayerTurnHeldCardCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, std::int32_t cardUniqueId, bool isHeld);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnHeldCardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
