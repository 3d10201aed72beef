// The three commands that write the player's seasonal record.

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "common/Exceptions.h"
#include "content/grants/GrantContext.h"
#include "features/achievements/ActivateSeasonalAchievementCommand.h"
#include "features/achievements/ExtendSeasonalAchievementCommand.h"
#include "features/achievements/SeasonalLeaderboardCommand.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/progression/SeasonalAchievementComponent.h"
#include "schema/game/templates/DateInstant.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Result = Engine::Task<game::PlayerCommandResult>;

Result Error(const std::string& reason) { return Result::FromResult(game::PlayerCommandResultError(reason)); }
Result Ok() { return Result::FromResult(game::PlayerCommandResultOK()); }

// The envelope supplies the time, so the checks and stamps of one execution all use the same
// instant, however long it takes to run.
DateTime CommandNow(const game::PlayerCommand& command) {
  return DateTime::FromUtcTimePoint(game::CommandTime(command));
}

// Accepts null, so callers can pass a lookup's result straight in. A true answer promises a
// non-null template with the tiers, unlock requirements and season dates that the code below
// reads.
bool HasSeasonalComponents(const game::EntityTemplate* et) {
  if (et == nullptr) return false;
  const auto& components = et->components();
  return components.has_achievement() && components.has_feature() && components.has_seasonal_achievement();
}

// The season of `year`: the start date with that year, read in the zone its
// date type names, or, when `fieldsAsUtc`, as universal time whatever its
// type. None when that date does not exist in the year.
std::optional<game::SeasonalOccurrence> SeasonOf(const game::SeasonalAchievementComponent& season, std::int32_t year,
                                                 bool fieldsAsUtc) {
  // A copy, so that setting the year and type does not reach the template's own date.
  game::Date date = season.start_date();
  date.set_year(year);
  // For a date already typed as universal time this changes nothing, and both readings give the
  // same instant.
  if (fieldsAsUtc) date.set_type(game::DateType_Utc);
  try {
    game::SeasonalOccurrence occurrence;
    occurrence.start = game::ToUtcInstant(date);
    // The length is a fixed number of seconds, not a calendar date: a start of 1 December 00:00
    // with 86400 seconds ends at 2 December 00:00.
    occurrence.end = occurrence.start.AddSeconds(season.duration_seconds());
    occurrence.startYear = year;
    // Turns a date such as 29 February in 2023 into an empty answer, which callers treat as a
    // season that is not on; other exceptions pass through.
    return occurrence;
  } catch (const Common::ArgumentOutOfRangeException&) {
    return std::nullopt;
  }
}

// Expects a template that passed HasSeasonalComponents, since protobuf would answer for a missing
// feature with an empty default one.
bool FeatureUnlocked(Player& player, const game::EntityTemplate& et, DateTime now) {
  return game::RequirementCheck::For(player, now).Passes(et.components().feature().requirements().unlock());
}

// The recorded season blocks a new start while it runs and its feature is
// open; a recorded template without its components blocks nothing.
bool ActiveSeasonRunning(Player& player, DateTime now) {
  const game::Player& record = player.Record();
  // Presence is tested explicitly because protobuf getters return defaults for unset messages;
  // without this, a player with no season would be looked up under etid 0.
  if (!record.has_seasonal_achievement_state() || !record.seasonal_achievement_state().has_active_state()) return false;
  const auto& active = record.seasonal_achievement_state().active_state();
  const game::EntityTemplate* et = player.GetEntityTemplateById(active.etid());
  // The null test has to stay first, as the second half dereferences the template.
  if (!HasSeasonalComponents(et) || !FeatureUnlocked(player, *et, now)) return false;
  const auto season = SeasonOf(et->components().seasonal_achievement(), active.start_date_year(), true);
  return season.has_value() && game::IsWithinOccurrence(*season, now);
}

}  // namespace

// The event id is checked and stored only for a leaderboard season; for other seasons its value
// does not matter, and the tests pass -1.
game::PlayerCommand ActivateSeasonalAchievementCommand::Create(std::int32_t achievementEtid,
                                                               std::int64_t eventInstanceId,
                                                               std::int32_t startDateYear) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_activate_seasonal_achievement();
  command.set_achievement_etid(achievementEtid);
  command.set_leaderboard_event_instance_id(eventInstanceId);
  command.set_start_date_year(startDateYear);
  return envelope;
}

Result ActivateSeasonalAchievementCommand::ExecuteCommand(const game::ActivateSeasonalAchievementCommand& command,
                                                          Player& player, const game::PlayerCommand& containingCommand,
                                                          const game::PlayerCommandBatch&,
                                                          PlayerCommandExecutionContext&) {
  const DateTime now = CommandNow(containingCommand);
  const std::int32_t etid = command.achievement_etid();
  // The first failed check decides the message, and nothing is written until all have passed. This
  // one comes before the template lookup, so while a season runs even an unknown id is answered
  // with it.
  if (ActiveSeasonRunning(player, now)) return Error("already has active seasonal achievement");
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  if (!HasSeasonalComponents(et)) return Error("null components on seasonal et");
  if (!FeatureUnlocked(player, *et, now)) return Error("seasonal et didnt pass unlock feature reqs");
  const auto& component = et->components().seasonal_achievement();
  const bool leaderboard = component.event_type() == game::SeasonalAchievementEventType_Leaderboard;
  // Event ids start at 1 here: 0 and -1 are both refused.
  if (leaderboard && command.leaderboard_event_instance_id() <= 0) {
    return Error("invalid seasonal leaderboard event instance id");
  }
  // The year is that of the season's start, not of the current time. A 60-day season from 1
  // December 2024 is still year 2024 when it is activated in January 2025.
  const auto season = SeasonOf(component, command.start_date_year(), false);
  if (!season.has_value() || !game::IsWithinOccurrence(*season, now)) {
    return Error("current time not in date range for seasonal achievement");
  }

  // The first write. The mutable accessors create the seasonal record for a player without one,
  // which is why they must not be called before the refusals.
  auto& state = *player.Record().mutable_seasonal_achievement_state();
  auto& active = *state.mutable_active_state();
  active.set_etid(etid);
  active.set_start_date_year(command.start_date_year());
  // A leaderboard entry is replaced whole, which drops the rewarded flag and the pop-up time of an
  // earlier season, while the achievement's own progress stays. The other branch does the reverse
  // and leaves the leaderboards alone.
  if (leaderboard) {
    game::SeasonalLeaderboardState fresh;
    fresh.set_event_instance_id(command.leaderboard_event_instance_id());
    (*state.mutable_leaderboards())[etid] = fresh;
  } else {
    // The new season's progress starts from nothing.
    player.Record().mutable_achievement_states()->erase(etid);
  }
  return Ok();
}

game::PlayerCommand ExtendSeasonalAchievementCommand::Create(std::int32_t achievementEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_extend_seasonal_achievement()->set_seasonal_achievement_etid(achievementEtid);
  return envelope;
}

Result ExtendSeasonalAchievementCommand::ExecuteCommand(const game::ExtendSeasonalAchievementCommand& command,
                                                        Player& player, const game::PlayerCommand& containingCommand,
                                                        const game::PlayerCommandBatch&,
                                                        PlayerCommandExecutionContext&) {
  const DateTime now = CommandNow(containingCommand);
  const std::int32_t etid = command.seasonal_achievement_etid();
  game::Player& record = player.Record();
  // Presence is tested before the ids are compared, so an unset season cannot match a command
  // whose etid is 0.
  const bool activeMatches = record.has_seasonal_achievement_state() &&
                             record.seasonal_achievement_state().has_active_state() &&
                             record.seasonal_achievement_state().active_state().etid() == etid;
  if (!activeMatches) return Error("no active seasonal achievement or mismatched seasonal etid");
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  if (!HasSeasonalComponents(et)) return Error("null components on seasonal et");

  // The year is the one recorded at activation, so the plan judges the season the player actually
  // started.
  const auto season = SeasonOf(et->components().seasonal_achievement(),
                               record.seasonal_achievement_state().active_state().start_date_year(), true);
  const auto& states = record.achievement_states();
  const auto found = states.find(etid);
  // Stays null when there is no record. The lookup uses find because operator[] would insert an
  // empty record, and a refusal must leave the map as it was.
  const game::AchievementState* state = found != states.end() ? &found->second : nullptr;
  // The index equals the number of tiers once the last is done: with two tiers, index 1 still has
  // one open and index 2 is complete.
  const bool complete = state != nullptr && state->tier_index() >= et->components().achievement().tiers_size();
  // The plan holds either the reason for a refusal or the extension to make. It is settled before
  // the charge, with the coin balance read at the command's time.
  const auto plan = game::PlanSeasonalExtension(*et, season.has_value() ? &*season : nullptr, state, complete, now,
                                                player.GetResourceValue(KnownETs::Coins, now, true));
  if (const auto* refusal = std::get_if<std::string>(&plan)) return Error(*refusal);
  const auto& extension = std::get<game::SeasonalExtension>(plan);
  // The charge is a negative grant, so a cost of 50 takes 50 coins. It comes before the extension,
  // so if it throws, the achievement is not marked as extended.
  player.GrantResource(KnownETs::Coins, -extension.coinCost, now,
                       GrantContext(GrantContextType::SeasonalAchievementContinue));
  game::ApplySeasonalExtension((*record.mutable_achievement_states())[etid], extension);
  return Ok();
}

// An empty rewards list is valid: the Rewarded type then only marks the entry.
game::PlayerCommand SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType type,
                                                       std::int32_t seasonalEtid,
                                                       const std::vector<game::Grant>& rewards) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_seasonal_leaderboard();
  command.set_type(type);
  command.set_seasonal_etid(seasonalEtid);
  for (const auto& grant : rewards) *command.add_rewards() = grant;
  return envelope;
}

Result SeasonalLeaderboardCommand::ExecuteCommand(const game::SeasonalLeaderboardCommand& command, Player& player,
                                                  const game::PlayerCommand& containingCommand,
                                                  const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const std::int32_t etid = command.seasonal_etid();
  // A player without any seasonal record has no leaderboard entry either.
  const game::Player& record = player.Record();
  // This test has to come before the operator[] below, which would otherwise create an entry for a
  // season the player never joined.
  if (!record.has_seasonal_achievement_state() || !record.seasonal_achievement_state().leaderboards().contains(etid)) {
    return Error("seasonal achievemtn leaderboard state missing etid " + std::to_string(etid));
  }
  game::SeasonalLeaderboardState& entry =
      (*player.Record().mutable_seasonal_achievement_state()->mutable_leaderboards())[etid];
  const DateTime now = CommandNow(containingCommand);
  switch (command.type()) {
    case game::SeasonalLeaderboardCommandType_Unset: return Error("unset command type");
    // Overwrites the earlier time, so the entry keeps only the latest pop-up.
    case game::SeasonalLeaderboardCommandType_AutoPop: *entry.mutable_last_autopopped() = game::ToTimestamp(now); break;
    case game::SeasonalLeaderboardCommandType_Rewarded: {
      // The reward is paid once: a repeat of the command grants nothing and answers success.
      if (entry.is_rewarded()) break;
      // The manager is asked for only when there is something to pay, so marking an entry without
      // rewards works with none installed.
      GrantManager* grants = command.rewards_size() == 0 ? nullptr : GrantManager::Installed();
      // Thrown before the flag is set, so the entry stays unrewarded and a later command can still
      // pay it.
      if (command.rewards_size() > 0 && grants == nullptr) {
        throw std::logic_error("No grant manager to pay a seasonal leaderboard with");
      }
      // Marked before paying, so that the same command, should it run again during the payment,
      // stops at the check above.
      entry.set_is_rewarded(true);
      if (grants == nullptr) break;
      grants->ProcessGrants(std::vector<game::Grant>(command.rewards().begin(), command.rewards().end()), player, now,
                            GrantContext(GrantContextType::SeasonalLeaderboardReward));
      break;
    }
    default: break;
  }
  return Ok();
}

}  // namespace Vevidu::Game
