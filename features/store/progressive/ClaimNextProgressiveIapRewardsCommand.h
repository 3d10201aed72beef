#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/shop/player_offers.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Moves the player one step up the progressive offer's ladder and grants a
// free or video step's rewards. A paid step's goods and its move come with
// its sale's grant command (SettleSale), so a claim never passes a paid step.
// A claim names the step and window it was made for; one that arrives after
// either has moved, past the last step or outside a window grants nothing,
// logs it and answers OK (a failed command would stop the game).
class ClaimNextProgressiveIapRewardsCommand {
 public:
  static game::PlayerCommand Create(const game::ProgressiveIapState& shown);

  static std::optional<std::string> WhyClaimIsRefused(const game::ClaimNextProgressiveIapRewardsCommand& command,
                                                      const game::ProgressiveIapState& state);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::ClaimNextProgressiveIapRewardsCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context);

  // Called by the sale's grant command, so the goods and the step land in one
  // command and save: a crash or a sale delivered again later can neither
  // leave the paid step to buy twice nor move the ladder twice. Only the
  // current step of a window still open at `now` moves, a fresh window's
  // first step included (its record is stored as it moves); a sale that
  // outlived its window moves the next window's ladder only when that
  // ladder's current step sells the same product.
  static void SettleSale(Player& player, std::int32_t productEtid, const Common::DateTime& now);
};

}  // namespace Vevidu::Game
