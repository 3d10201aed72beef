#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Seats the player at a stakes match: creates the player's stakes record of
// the match with the table's amounts, undeposited. Nothing is paid. A match
// that already has a record keeps it untouched.
class InitializeHighStakesMatchCommand {
 public:
  // `stakesAmount` is kept in the command for the record; the table's buy-in is what is stored.
  static game::PlayerCommand Create(const std::string& matchId, std::int32_t tableEntityTemplate,
                                    std::int32_t stakesAmount);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::InitializeHighStakesMatchCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);

  // Stores a fresh record of the match at that table and writes its audit
  // line; shared with the deposit, which seats a match it finds unseated.
  static game::HighStakesMatchState& CreateRecord(Player& player, const std::string& matchId,
                                                  std::int32_t tableEntityTemplate);
  // The table component of the template; a template that is missing or no table throws.
  static const game::StakesTableComponent& ReadTable(Player& player, std::int32_t tableEntityTemplate);
};

}  // namespace Vevidu::Game
