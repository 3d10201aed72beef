/*
 * Sells a lost win streak back to the player: Create packs the streak and its price, and
 * ExecuteCommand charges the price and then writes the streak. Both refusals come before the first
 * change, and the charge comes before the statistics are written, so that order must stay. A
 * refusal is returned as an error result, a throw as a failed task.
 */
#include "match/commands/KeepStreakCommand.h"

#include <exception>
#include <string>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

game::PlayerCommand KeepStreakCommand::Create(std::int32_t streak, std::int32_t coinCost) {
  game::PlayerCommand envelope;
  game::KeepStreakCommand& command = *envelope.mutable_keep_streak();
  command.set_coin_cost(coinCost);
  command.set_streak(streak);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> KeepStreakCommand::ExecuteCommand(const game::KeepStreakCommand& command,
                                                                          Player& player, const game::PlayerCommand&,
                                                                          const game::PlayerCommandBatch&,
                                                                          PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  try {
    game::Player& record = player.Record();
    // mutable_player_stats below would create missing statistics, so their absence has to be
    // caught here, before any coins are taken.
    if (!record.has_player_stats()) return Result::FromResult(game::PlayerCommandResultError("no streak data"));
    if (command.coin_cost() > 0) {
      // One time serves both the balance and the payment, so the two cannot disagree about the
      // moment.
      const Common::DateTime now = GameTime::Now();
      const std::int32_t coins = player.GetCoins(now);
      if (coins < command.coin_cost()) {
        return Result::FromResult(game::PlayerCommandResultError("Not enough currency, has: " + std::to_string(coins) +
                                                                 " needs: " + std::to_string(command.coin_cost())));
      }
      // A payment is a grant of a negative amount: a cost of 50 grants -50 coins. A balance equal
      // to the cost passes the check above.
      player.GrantResource(KnownETs::Coins, -command.coin_cost(), now,
                           GrantContext(GrantContextType::KeepStreakPayment));
    }
    game::PlayerStatistics& stats = *record.mutable_player_stats();
    stats.set_current_win_streak(command.streak());
    stats.set_prev_win_streak(0);
    return Result::FromResult(game::PlayerCommandResultOK());
  } catch (...) {
    return Result::FromException(std::current_exception());
  }
}

}  // namespace Vevidu::Game
