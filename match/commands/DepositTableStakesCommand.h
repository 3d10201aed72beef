#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Charges the table's buy-in in gems for a stakes match and marks the
// player's record deposited, seating the match first when it has no record.
// A record already deposited is charged nothing.
class DepositTableStakesCommand {
 public:
  static constexpr const char* NotEnoughGemsText = "Failed to buy in, player didn't have enough gems";

  static game::PlayerCommand Create(const std::string& matchId, std::int32_t tableEntityTemplate);

  // `NotEnoughGemsText` when the match is not deposited yet and the gems at
  // the game time are fewer than the buy-in; none otherwise. The stakes
  // manager asks it before it sends the command.
  static std::optional<std::string> WhyDepositIsRefused(Player& player, const std::string& matchId, std::int32_t buyIn);

  // `NotEnoughGemsText` when the gems at the game time are fewer than the buy-in; nothing is charged then.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::DepositTableStakesCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
