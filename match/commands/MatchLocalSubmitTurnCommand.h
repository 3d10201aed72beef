#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records one finished turn of a local match, the player's or the bot's
// alike: its score goes to the seat of its player and the turn is filed in
// the game state; the match counts the turn, takes the game clock as its last
// move and is complete once the game state says every turn is played. Whose
// move it is and who won are not decided here.
class MatchLocalSubmitTurnCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, game::MatchGameStateTurn turn);

  // An unknown match id is an error result ("Could not find local match with
  // id ..."), and so is a game state that cannot take the turn (a seat
  // missing); either way nothing changes. A match already complete still
  // takes the turn.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchLocalSubmitTurnCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
