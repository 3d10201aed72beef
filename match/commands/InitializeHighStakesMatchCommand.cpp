/*
 * Creates a player's stakes record for a match from the figures of a table template.
 * ExecuteCommand looks for an existing record first, then hands over to CreateRecord, which gets
 * the table through ReadTable and writes into the match map under the player's high_stakes.
 * CreateRecord does no duplicate check of its own and overwrites what it finds, so a caller that
 * must keep a record has to look for it beforehand, as ExecuteCommand does.
 */
#include "match/commands/InitializeHighStakesMatchCommand.h"

#include <exception>
#include <stdexcept>

#include "common/time/DateTime.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/HighStakesState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.InitializeHighStakesMatchCommand"); }

}  // namespace

game::PlayerCommand InitializeHighStakesMatchCommand::Create(const std::string& matchId,
                                                             std::int32_t tableEntityTemplate,
                                                             std::int32_t stakesAmount) {
  game::PlayerCommand envelope;
  game::InitializeHighStakesMatchCommand& command = *envelope.mutable_initialize_highstakes_match();
  command.set_match_id(matchId);
  command.set_entity_template_id(tableEntityTemplate);
  command.set_stakes_amount(stakesAmount);
  return envelope;
}

const game::StakesTableComponent& InitializeHighStakesMatchCommand::ReadTable(Player& player,
                                                                              std::int32_t tableEntityTemplate) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(tableEntityTemplate);
  // The tuning and the content are built together; a table that is not one is a content fault.
  if (et == nullptr || !et->components().has_table_stakes()) {
    throw std::runtime_error("Template " + std::to_string(tableEntityTemplate) + " is no stakes table");
  }
  return et->components().table_stakes();
}

game::HighStakesMatchState& InitializeHighStakesMatchCommand::CreateRecord(Player& player, const std::string& matchId,
                                                                           std::int32_t tableEntityTemplate) {
  // The table is read before the player's record is touched: a bad template throws here, while
  // nothing has been added to the map.
  const game::StakesTableComponent& table = ReadTable(player, tableEntityTemplate);
  game::HighStakesState& stakes = *player.Record().mutable_high_stakes();
  // The map's operator[] inserts an empty record for a new id and returns the stored one for a
  // known id; the Clear below makes both start blank.
  game::HighStakesMatchState& record = (*stakes.mutable_matches())[matchId];
  record.Clear();
  *record.mutable_created_date() = game::ToTimestamp(Common::DateTime::UtcNow());
  record.set_match_id(matchId);
  record.set_table_entity_template_id(tableEntityTemplate);
  record.set_reward_amount(table.reward_amount());
  record.set_stakes_amount(table.buy_in());
  game::RecordAuditTrail(stakes,
                         "Initialized high stakes state " + matchId + " - for gems " + std::to_string(table.buy_in()));
  return record;
}

Engine::Task<game::PlayerCommandResult> InitializeHighStakesMatchCommand::ExecuteCommand(
    const game::InitializeHighStakesMatchCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  try {
    Log().Info("BEGIN EXECUTE");
    // A repeated command answers OK like the first, so the caller sees no failure; only the log
    // tells the two apart.
    if (game::GetMatchState(player.Record().high_stakes(), command.match_id()) != nullptr) {
      Log().Error("Already found state? wtf? " + command.match_id());
      return Result::FromResult(game::PlayerCommandResultOK());
    }
    CreateRecord(player, command.match_id(), command.entity_template_id());
    Log().Info("Saved state under " + command.match_id());
    return Result::FromResult(game::PlayerCommandResultOK());
  } catch (...) {
    // A throw, such as ReadTable's for a template that is no table, reaches the caller as a failed
    // task instead of leaving this method.
    return Result::FromException(std::current_exception());
  }
}

}  // namespace Vevidu::Game
