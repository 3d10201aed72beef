#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Records that the player has watched the round-over gems video of a match,
// so that its button stays hidden until the next turn starts. The gems come
// from a grant command of their own.
class RoundOverRvGrantedCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId);

  // Never an error result; a missing turn state is made and filed first.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RoundOverRvGrantedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
