#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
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
  // The command's work at a time, for a command that starts an offer as part of its own.
  static game::PlayerCommandResult Start(Player& player, std::int32_t etid, const Common::DateTime& t);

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
  // A sale bought from an offer, in the command that grants it: a product of
  // a multi-product offer is listed, and the run completes once all are (a
  // single offer at once), then its follow-up offer starts. A run that
  // expired meanwhile is still marked; one that ended bought, or an offer
  // never started, is left as it is. Never fails: the goods must be granted.
  static void SettleSale(Player& player, std::int32_t offerEtid, std::int32_t productEtid, const Common::DateTime& t);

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
