#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Applies the conclusion of a stakes match to the player's record and pays
// the amount it carries (winnings or a refund), once: a concluded record, or
// a match without a record, changes nothing.
class ConcludeStakesMatchCommand {
 public:
  // `gemRewardAmount` is worked out by the caller; `didBothPlayersDepositStakes` is kept for the record.
  static game::PlayerCommand Create(const std::string& matchId, std::int32_t tableEntityTemplate, bool didWin,
                                    const std::string& disposition, std::int32_t gemRewardAmount,
                                    bool didBothPlayersDepositStakes);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ConcludeStakesMatchCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
