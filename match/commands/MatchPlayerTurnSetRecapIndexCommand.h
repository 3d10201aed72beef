#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Remembers the index, in the match's submitted turns, of the opponent turn
// last shown to the player.
class MatchPlayerTurnSetRecapIndexCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, std::int32_t recapIndex);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::MatchPlayerTurnSetRecapIndexCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context, const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
