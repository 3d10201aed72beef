#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Files a new match against the bot in the player record's local matches,
// under its id: the prepared game state gets the player's seat and then the
// bot's (-1), and the record starts in progress, on the player's move, with
// no turns. A record already filed under the id (a feature's fixed id) is replaced.
class CreateLocalMatchCommand {
 public:
  // `mode` is not stored: the mode travels inside the game state.
  static game::PlayerCommand Create(const std::string& uniqueId, game::LocalMatchType type,
                                    game::MatchGameState gameState, const std::string& opponentIcon,
                                    const std::string& opponentName, std::int64_t eventId,
                                    const std::string& mode = "");

  // A command without a game state is an error result, and nothing is filed:
  // a match record without one could be neither played nor shown.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::CreateLocalMatchCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
