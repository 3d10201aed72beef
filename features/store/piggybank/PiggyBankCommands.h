#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Adds to the player's piggy bank, making the record when it is missing; no
// cap. Never fails.
class FillPiggyBankCommand {
 public:
  static game::PlayerCommand Create(std::int32_t amount);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::FillPiggyBankCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Clears the player's piggy bank after a purchase. Never fails.
class ResetPiggyBankCommand {
 public:
  static game::PlayerCommand Create();
  // Run by the command that grants a purchase of `productEtid`: when it is the
  // product of the player's bank, the tier advances (1, 2, 3, 1, ...) and the
  // bank is cleared; any other product changes nothing.
  static void SettleSale(Player& player, std::int32_t productEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ResetPiggyBankCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// The purchase reminder shows again one cooldown after the game clock's now.
// Never fails.
class ResetPiggyBankReminderCommand {
 public:
  static game::PlayerCommand Create();

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ResetPiggyBankReminderCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
