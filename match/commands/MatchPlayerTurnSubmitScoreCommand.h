#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Appends a slot score to the player's turn state and makes sure the player
// has a statistics record; the hand, the draws and the holds stay.
class MatchPlayerTurnSubmitScoreCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, const game::PlayerTurnScore& score);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnSubmitScoreCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
