/*
 * Declares the command that sets a turn's status by itself, with one function to build it and one
 * to execute it.
 */
#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Forward declarations are enough, since the signatures take these types by reference only; the
// .cpp includes the headers of the two it calls into.
class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Stores the status of the player's turn, as given.
class MatchPlayerTurnSetStatusCommand {
 public:
  // Only fills the message; no turn state changes until ExecuteCommand runs with it.
  static game::PlayerCommand Create(const std::string& matchId, game::PlayerTurnStatus status);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnSetStatusCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
