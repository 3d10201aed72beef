#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Deals the hand of the player's turn state in a match up to five cards from
// the top of the pile; nothing is counted or charged.
class MatchPlayerTurnFillHandCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnFillHandCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
