/*
 * Builds and runs the commands that change a player's stored board state. Create fills one case of
 * a command envelope, and the ExecuteCommand of the same class applies it to the player's record
 * and answers with a task that is already finished. Setting a board writes its entry under the
 * event id; collecting or cleaning up erases that entry, so the presence of an entry is what tells
 * a board that can still be paid from one that is done. Register has to run before a registry can
 * route these envelopes here.
 */
#include "features/leaderboards/DailyLeaderboardCommands.h"

#include <stdexcept>
#include <utility>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/match/MatchEndReport.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

// The time is taken from the envelope and not from a clock, so running the same envelope again
// grants and counts with the same time.
Common::DateTime CommandNow(const game::PlayerCommand& envelope) {
  return Common::DateTime::FromUtcTimePoint(game::CommandTime(envelope));
}

Engine::Logger& CollectLog() { return Engine::Logger::Get("Vevidu.Game.DailyLeaderboardCollectCommand"); }

}  // namespace

game::PlayerCommand SetDailyLeaderboardCommand::Create(std::int64_t eventId, bool isWeekly, Common::DateTime endTime,
                                                       std::int32_t cycleIndex, std::int32_t estimatedPlayerScore,
                                                       const game::LeaderboardBotTargets* botTargets) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_set_daily_leaderboard();
  command.set_event_id(eventId);
  command.set_is_weekly(isWeekly);
  *command.mutable_event_end_time() = game::ToTimestamp(endTime);
  command.set_index(cycleIndex);
  command.set_estimated_player_score(estimatedPlayerScore);
  // With a null pointer the map in the command stays empty, which is how a board without bots is
  // sent.
  if (botTargets != nullptr) *command.mutable_bot_id_to_target_max_score() = *botTargets;
  return envelope;
}

Result SetDailyLeaderboardCommand::ExecuteCommand(const game::SetDailyLeaderboardCommand& command, Player& player,
                                                  const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                                  PlayerCommandExecutionContext&) {
  // The mutable accessor makes the state when the player has none, so a first board can be set on
  // a fresh record. Collect and cleanup test for the state instead and leave such a record as it
  // was.
  game::DailyLeaderboardState& state = *player.Record().mutable_daily_leaderboard_state();
  const Common::DateTime end = game::ToDateTime(command.event_end_time());
  // The weekly branch passes on neither the estimate nor the bot targets, so values sent for them
  // with a weekly board have no effect.
  if (command.is_weekly()) {
    game::SetWeeklyLeaderboard(state, command.event_id(), end, command.index());
    // Wins belong to one weekly board, so a new one starts from zero. The daily branch leaves the
    // count alone, since daily boards start in the middle of a week too.
    state.set_num_weekly_wins(0);
  } else {
    game::SetDailyLeaderboard(state, command.event_id(), end, command.index(), command.estimated_player_score(),
                              command.bot_id_to_target_max_score());
  }
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand DailyLeaderboardCleanupCommand::Create(const std::vector<std::int64_t>& dailyEventIds,
                                                           const std::vector<std::int64_t>& weeklyEventIds) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_daily_leaderboard_cleanup();
  for (const std::int64_t id : dailyEventIds) command.add_daily_event_ids(id);
  for (const std::int64_t id : weeklyEventIds) command.add_weekly_event_ids(id);
  return envelope;
}

Result DailyLeaderboardCleanupCommand::ExecuteCommand(const game::DailyLeaderboardCleanupCommand& command,
                                                      Player& player, const game::PlayerCommand&,
                                                      const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  // Without a state there is nothing to drop; none is made for it.
  if (!record.has_daily_leaderboard_state()) return Result::FromResult(game::PlayerCommandResultOK());
  auto& state = *record.mutable_daily_leaderboard_state();
  // Erasing an id that has no entry changes nothing, so the lists may name unknown boards or the
  // same board twice.
  for (const std::int64_t id : command.daily_event_ids()) state.mutable_daily_leaderboard_event_states()->erase(id);
  for (const std::int64_t id : command.weekly_event_ids()) state.mutable_weekly_leaderboard_event_states()->erase(id);
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand DailyLeaderboardCollectCommand::Create(std::int64_t eventId, std::int32_t rank, bool isDaily) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_daily_leaderboard_collect();
  command.set_event_id(eventId);
  command.set_rank(rank);
  command.set_is_daily(isDaily);
  return envelope;
}

Result DailyLeaderboardCollectCommand::ExecuteCommand(const game::DailyLeaderboardCollectCommand& command,
                                                      Player& player, const game::PlayerCommand& envelope,
                                                      const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  // A repeat finds its entry gone: it pays nothing and answers OK, since a
  // failed command would stop the game.
  if (!record.has_daily_leaderboard_state()) {
    CollectLog().Warn("missing state data");
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  auto& state = *record.mutable_daily_leaderboard_state();
  // The flag picks the map, and the same event id may stand in both. A weekly collect therefore
  // leaves a daily entry with that id untouched.
  auto& events = command.is_daily() ? *state.mutable_daily_leaderboard_event_states()
                                    : *state.mutable_weekly_leaderboard_event_states();
  if (!events.contains(command.event_id())) {
    CollectLog().Warn("missing event state");
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  const game::EntityTemplate* et = player.GetEntityTemplateById(KnownETs::FeatureDailyLeaderboards);
  // Stays null when the template is missing or no tier covers the rank. Nothing is paid then, but
  // the entry is still erased below and the answer is still OK.
  const game::BaseEventReward* tier = nullptr;
  if (et != nullptr) {
    const auto& tuning = et->components().daily_leaderboard();
    for (const auto& candidate : command.is_daily() ? tuning.daily_rewards() : tuning.weekly_rewards()) {
      // The first tier that covers the rank wins, so a rank inside two overlapping tiers is paid
      // once, by the earlier one.
      if (game::CoversLeaderboardRank(candidate, command.rank())) {
        tier = &candidate;
        break;
      }
    }
  }
  if (tier != nullptr) {
    GrantManager* grants = GrantManager::Installed();
    // Thrown before the entry is erased, so a board whose reward could not be paid keeps its
    // state.
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a leaderboard reward with");
    const GrantResult paid = grants->ProcessGrants(
        tier->grants(), player, CommandNow(envelope),
        GrantContext(command.is_daily() ? GrantContextType::DailyLeaderboard : GrantContextType::WeeklyLeaderboard));
    auto& reported = *result.mutable_generic_grants_command_result();
    // The reply lists what was granted, with the flattened resources ahead of the other grants. It
    // is empty when no tier was paid, which lets the caller tell a paid collect from an unpaid
    // one.
    for (const auto& grant : paid.FlattenedResourceGrants) *reported.add_grants() = grant;
    for (const auto& grant : paid.OtherGrants) *reported.add_grants() = grant;
  }
  // Erasing comes after the payment and also runs when there was nothing to pay. From here on a
  // second collect stops at the missing entry.
  events.erase(command.event_id());
  return Result::FromResult(std::move(result));
}

game::PlayerCommand IncrementWeeklyWinsCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_increment_weekly_wins();
  return envelope;
}

Result IncrementWeeklyWinsCommand::ExecuteCommand(const game::IncrementWeeklyWinsCommand& command, Player& player,
                                                  const game::PlayerCommand& envelope, const game::PlayerCommandBatch&,
                                                  PlayerCommandExecutionContext&) {
  // A command straight from Create names no step, and such a win counts each time it runs. With a
  // step named, a false answer means this win must not be counted again.
  if (!game::TakeReportStep(player.Record(), command.report_step())) {
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  // The command's time decides which week the win falls in: one made at or after the stored weekly
  // end starts the count again at 1.
  game::IncrementWeeklyWins(*player.Record().mutable_daily_leaderboard_state(), CommandNow(envelope));
  return Result::FromResult(game::PlayerCommandResultOK());
}

void DailyLeaderboardCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The case and the accessor must name the same field of the envelope. Protobuf returns an empty
  // default message when a field that is not the set case is read, so a mismatch would run a
  // command with blank values and raise no error.
  registry.Register<IncrementWeeklyWinsCommand>(Envelope::kIncrementWeeklyWins, &Envelope::increment_weekly_wins);
  registry.Register<SetDailyLeaderboardCommand>(Envelope::kSetDailyLeaderboard, &Envelope::set_daily_leaderboard);
  registry.Register<DailyLeaderboardCleanupCommand>(Envelope::kDailyLeaderboardCleanup,
                                                    &Envelope::daily_leaderboard_cleanup);
  registry.Register<DailyLeaderboardCollectCommand>(Envelope::kDailyLeaderboardCollect,
                                                    &Envelope::daily_leaderboard_collect);
}

}  // namespace Vevidu::Game
