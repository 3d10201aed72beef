#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Starts (or restarts) an offer when the offer manager's start rule allows
// it, counts it in "<name without e_>_offered" and fixes its end: the next
// named weekday's UTC midnight, else the end date, else the duration.
class StartLTOCommand {
 public:
  static game::PlayerCommand Create(std::int32_t etid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::StartLTOCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Ends the offer's current run; a purchase counts it, and leaves the offer
// running when it may be bought several times.
class MarkLTOCompleteCommand {
 public:
  static game::PlayerCommand Create(std::int32_t etid, bool didPurchase);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MarkLTOCompleteCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// One product of a multi-product offer was bought in the current run; each is listed once.
class MarkLTOEtidPurchasedCommand {
 public:
  static game::PlayerCommand Create(std::int32_t ltoEtid, std::int32_t purchasedPackageEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MarkLTOEtidPurchasedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
