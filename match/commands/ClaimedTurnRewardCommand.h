#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// A claimed turn reward of a match: logged, and nothing on the record changes.
// Nothing in the game creates it; the pipeline still executes one it receives.
class ClaimedTurnRewardCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimedTurnRewardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
