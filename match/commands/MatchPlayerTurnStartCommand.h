#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Starts a turn: the clock holds `turn_time` seconds and the turn's slots,
// power-ups and round-over claim are cleared. The cards, draws, holds, saved
// turn and recap index stay.
class MatchPlayerTurnStartCommand {
 public:
  static game::PlayerCommand Create(const std::string& matchId, float turnTime);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnStartCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
