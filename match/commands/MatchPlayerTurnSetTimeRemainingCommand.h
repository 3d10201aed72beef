#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Stores the seconds left on the turn clock, as given (negative ones too).
class MatchPlayerTurnSetTimeRemainingCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, float timeRemaining);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::MatchPlayerTurnSetTimeRemainingCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context, const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
