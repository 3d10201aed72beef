#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Charges the team tuning's create cost once the service has created a team
// for the player. The cost is all or nothing: a player who cannot pay is
// charged nothing and the command fails, though the team stays.
class RecordTeamCreatedCommand {
 public:
  static game::PlayerCommand Create();

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordTeamCreatedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
