/*
 * Closes a stakes match on the player's record and pays out the gems named in the command.
 * Execution checks the table, finds the match record, marks it concluded, grants the gems and adds
 * an audit line, in that order. The record's concluded flag is what keeps a repeated command from
 * paying twice. Failures thrown along the way come back as a failed task, while a missing or
 * already concluded match is logged and answered with OK.
 */
#include "match/commands/ConcludeStakesMatchCommand.h"

#include <exception>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "match/commands/InitializeHighStakesMatchCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/HighStakesState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ConcludeStakesMatchCommand"); }

}  // namespace

game::PlayerCommand ConcludeStakesMatchCommand::Create(const std::string& matchId, std::int32_t tableEntityTemplate,
                                                       bool didWin, const std::string& disposition,
                                                       std::int32_t gemRewardAmount, bool didBothPlayersDepositStakes) {
  game::PlayerCommand envelope;
  game::ConcludeStakesMatchCommand& command = *envelope.mutable_conclude_stakes_match();
  command.set_match_id(matchId);
  command.set_entity_template_id(tableEntityTemplate);
  command.set_did_win(didWin);
  command.set_disposition(disposition);
  command.set_gem_reward_amount(gemRewardAmount);
  // Carried in the command only; ExecuteCommand does not read it.
  command.set_did_both_players_deposit(didBothPlayersDepositStakes);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ConcludeStakesMatchCommand::ExecuteCommand(
    const game::ConcludeStakesMatchCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  // Turns anything thrown below, for instance while reading the table, into a failed task instead
  // of letting it escape to the caller.
  try {
    // Only that the table exists; the payout is the amount the command carries.
    (void)InitializeHighStakesMatchCommand::ReadTable(player, command.entity_template_id());
    game::HighStakesState& stakes = *player.Record().mutable_high_stakes();
    // Points into the player's own stakes state, so the writes below land directly on the record.
    game::HighStakesMatchState* record = game::GetMatchState(stakes, command.match_id());
    if (record == nullptr) {
      Log().Error("Tried to conclude a match, but we couldn't find match state - this should not happen");
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    // Must stay ahead of the writes and the grant: a second command for the match stops here and
    // leaves the first outcome in place.
    if (record->did_conclude()) {
      Log().Error("Match was already concluded");
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    record->set_did_conclude(true);
    *record->mutable_ended_date() = game::ToTimestamp(Common::DateTime::UtcNow());
    record->set_ending_disposition(command.disposition());
    record->set_reward_amount(command.gem_reward_amount());
    record->set_did_win(command.did_win());
    // A loss without a refund carries 0: it is still recorded and audited, but no grant is made. A
    // negative amount would not charge the player either.
    if (command.gem_reward_amount() > 0) {
      const Common::DateTime commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
      player.GrantResource(KnownETs::PremiumCurrency, command.gem_reward_amount(), commandTime,
                           GrantContext(GrantContextType::WinStakesMatch));
    }
    game::RecordAuditTrail(stakes, "Match concluded " + command.match_id() + " - reward gems " +
                                       std::to_string(command.gem_reward_amount()) +
                                       " - disposition: " + command.disposition());
    return Result::FromResult(game::PlayerCommandResultOK());
  } catch (...) {
    return Result::FromException(std::current_exception());
  }
}

}  // namespace Vevidu::Game
