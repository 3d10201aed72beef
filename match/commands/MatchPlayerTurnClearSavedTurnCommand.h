#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Drops the saved copy of the player's finished turn once it has reached the match.
class MatchPlayerTurnClearSavedTurnCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::MatchPlayerTurnClearSavedTurnCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context, const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
