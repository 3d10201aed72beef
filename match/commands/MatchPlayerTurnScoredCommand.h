#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Records a scored slot of the classic model and deals the hand of the next
// slot: the whole deck reshuffled with that slot's curated cards on top, two
// free draws, no paid draws and no holds. It looks in the current player
// record and leaves nothing behind for a match without a turn state there.
class MatchPlayerTurnScoredCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, const game::PlayerTurnScore& score);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnScoredCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
