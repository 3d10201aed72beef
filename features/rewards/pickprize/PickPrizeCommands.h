#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// Pick-a-prize's four commands: every change of a run record. Each reads the
// game clock and first renews the record when its cooldown has ended. A
// command out of turn is refused: it answers OK, logs why and changes nothing.
class PickPrizeCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

// Plays one stage: the lose roll, then the tile roll, then the loot
// (`PickPrizeStageLoot`; one coin when no outcome of it pays this player). The
// result carries the reward, unset when the pick lost the run. Refused on a
// lost run (a retry comes first) and on a run left.
class PickPrizeCommand {
 public:
  static game::PlayerCommand Create(std::int32_t etid, std::int32_t stage);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::PickPrizeCommand& command, Player& player,
                                                                PlayerCommandExecutionContext& context);
};

// Leaves the run: pays its rewards unless it was lost and starts the
// cooldown. Leaving a run already left pays nothing and changes nothing.
class PickPrizeExitCommand {
 public:
  static game::PlayerCommand Create(std::int32_t etid);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::PickPrizeExitCommand& command,
                                                                Player& player, PlayerCommandExecutionContext& context);
};

// Starts another run during the cooldown for `coin_cost` event tickets (0
// after a video). Refused while a run is open or the tickets fall short.
class PickPrizePlayAgainCommand {
 public:
  static game::PlayerCommand Create(std::int32_t etid, std::int32_t coinCost);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::PickPrizePlayAgainCommand& command,
                                                                Player& player, PlayerCommandExecutionContext& context);
};

// Continues a lost run for `coin_cost` coins; refused when the player cannot
// pay or the run is not lost.
class PickPrizeRetryCommand {
 public:
  static game::PlayerCommand Create(std::int32_t etid, std::int32_t coinCost);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::PickPrizeRetryCommand& command,
                                                                Player& player, PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
