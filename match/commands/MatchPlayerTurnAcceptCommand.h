#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Opens a match for the player the first time: two free draws and a new
// deck of 22 cards in the pile, shuffled, with the first slot's curated cards
// on top. The hand is dealt later, when the turn starts.
class MatchPlayerTurnAcceptCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId);

  // Never an error result. A match whose turn state already holds a deck
  // keeps it, and nothing changes (logged): a second deck would break the game.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnAcceptCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
