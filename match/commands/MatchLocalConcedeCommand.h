#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Ends a local match by the player's concession (complete, conceded, the game
// clock as its last move), then trims the finished practice matches to the
// newest `MaxCompletePracticeMatches`; the conceded match, finished matches of
// other kinds and matches still in progress are never removed.
class MatchLocalConcedeCommand {
 public:
  static constexpr std::int32_t MaxCompletePracticeMatches = 2;

  static game::PlayerCommand Create(const std::string& matchId);

  // An unknown match id is an error result ("Could not find local match with
  // id ..."), and nothing changes.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchLocalConcedeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
