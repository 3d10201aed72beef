/*
 * Takes the buy-in for a stakes match from the player's gems, at most once per match record.
 * Execution reads the buy-in from the table, finds or creates the match record, then asks
 * WhyDepositIsRefused, the same check that callers can use beforehand. Only after the charge does
 * it mark the record deposited and write the audit line. A refusal is an error result; anything
 * thrown becomes a failed task.
 */
#include "match/commands/DepositTableStakesCommand.h"

#include <exception>
#include <optional>
#include <string>

#include "common/hub/GameTime.h"
#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "match/commands/InitializeHighStakesMatchCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/HighStakesState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DepositTableStakesCommand"); }

}  // namespace

game::PlayerCommand DepositTableStakesCommand::Create(const std::string& matchId, std::int32_t tableEntityTemplate) {
  game::PlayerCommand envelope;
  game::DepositTableStakesCommand& command = *envelope.mutable_deposit_table_stakes();
  command.set_match_id(matchId);
  command.set_entity_template_id(tableEntityTemplate);
  return envelope;
}

std::optional<std::string> DepositTableStakesCommand::WhyDepositIsRefused(Player& player, const std::string& matchId,
                                                                          std::int32_t buyIn) {
  const game::HighStakesMatchState* record = game::GetMatchState(player.Record().high_stakes(), matchId);
  // A paid match is not refused even when the gems have since run out, so a repeated command is
  // not turned away for lack of funds.
  if (record != nullptr && record->has_deposited()) return std::nullopt;
  // Having exactly the buy-in is enough: at a buy-in of 50, 50 gems pass and 49 are refused.
  if (player.GetCash(GameTime::Now()) < buyIn) return NotEnoughGemsText;
  return std::nullopt;
}

Engine::Task<game::PlayerCommandResult> DepositTableStakesCommand::ExecuteCommand(
    const game::DepositTableStakesCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  try {
    const std::string& matchId = command.match_id();
    const game::StakesTableComponent& table =
        InitializeHighStakesMatchCommand::ReadTable(player, command.entity_template_id());
    game::HighStakesMatchState* record = game::GetMatchState(*player.Record().mutable_high_stakes(), matchId);
    if (record == nullptr) {
      Log().Error("Table stakes were deposited before the match was correctly initialized " + matchId);
      // The new record belongs to the player and stays there even if the deposit is refused below.
      record = &InitializeHighStakesMatchCommand::CreateRecord(player, matchId, command.entity_template_id());
    }
    // Ends a repeated command before the charge, which is what keeps the buy-in from being taken
    // twice.
    if (record->has_deposited()) {
      Log().Error("Attempting to deposit when a player has already deposited, returning ok");
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    // The record is known to be undeposited by now, so here the answer depends on the gems alone.
    if (auto refusal = WhyDepositIsRefused(player, matchId, table.buy_in())) {
      return Result::FromResult(game::PlayerCommandResultError(*refusal));
    }
    const Common::DateTime commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
    player.GrantResource(KnownETs::PremiumCurrency, -table.buy_in(), commandTime,
                         GrantContext(GrantContextType::DepositTableStakes));
    // Set after the charge, so a charge that throws does not leave the match marked as paid.
    record->set_has_deposited(true);
    game::RecordAuditTrail(*player.Record().mutable_high_stakes(),
                           "Bought into match " + matchId + " - for gems " + std::to_string(table.buy_in()));
    return Result::FromResult(game::PlayerCommandResultOK());
  } catch (...) {
    return Result::FromException(std::current_exception());
  }
}

}  // namespace Vevidu::Game
