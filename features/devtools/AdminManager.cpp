/*
 * Executes admin commands by changing the player's record directly. The registry hands a command
 * to AdminCommands, which finds the manager in the service locator; the manager picks a handler by
 * action type, and developer actions are picked once more by name. Handlers that depend on time
 * use the command's own time. An unknown action type answers an error, while a missing manager
 * throws.
 */
#include "features/devtools/AdminManager.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "content/ET.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "engine/core/Logger.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "match/commands/MatchPlayerTurnEndCommand.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

// Five minutes, the lifetime of the swaps that AddExpiringSwaps grants.
constexpr std::int32_t ExpiringSwapSeconds = 300;
// Half an hour. AddTimePlayed adds it to the total and to the session, SkipFtue to the total
// alone.
constexpr std::int32_t AddedSeconds = 1800;
constexpr std::int32_t AddedRounds = 10;
constexpr int RoundIndices = 5;
// Used in two ways: AddTurnsPlayed runs the turn rule this many times, SkipFtue adds the number to
// the completed turns.
constexpr int TurnsPlayed = 10;
constexpr int DailyAvgDays = 10;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdminManager"); }

AdminManager::Result Ok() { return AdminManager::Result::FromResult(game::PlayerCommandResultOK()); }

// The time comes from the command and not from the clock, so one command uses the same time for
// all it does, however late it is executed.
Common::DateTime CommandTimeOf(const game::PlayerCommand& containingCommand) {
  return Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
}

// The mutable accessor creates the statistics when the record has none, so callers need no check.
game::PlayerStatistics& Stats(Player& player) { return *player.Record().mutable_player_stats(); }

// Entries 0 to 4 grow by 10, appended where the list is shorter.
void AddRounds(game::PlayerStatistics& stats) {
  // A list of 4 and 7 becomes 14, 17, 10, 10, 10; entries past the fifth stay as they are.
  auto& rounds = *stats.mutable_total_rounds_by_index();
  for (int index = 0; index < RoundIndices; ++index) {
    if (index < rounds.size()) {
      rounds[index] += AddedRounds;
    } else {
      rounds.Add(AddedRounds);
    }
  }
}

// Grants the difference to `target`, so the total lands on it.
void SetResourceTo(Player& player, std::int32_t etid, std::int32_t target, Common::DateTime commandTime) {
  // With 120 held and a target of 50 the grant is -70; with the target already held it is 0.
  const std::int32_t current = player.GetResourceValue(etid, commandTime, true);
  player.GrantResource(etid, target - current, commandTime, GrantContext(GrantContextType::Admin));
}

void DuelJourneyBoss(Player& player) {
  // The cast gives null both when no manager is installed and when another implementation is, and
  // either one throws.
  auto* manager = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  if (manager == nullptr) throw std::logic_error("The duel journey boss action needs the duel journey manager");
  game::DuelJourneyLocalState* state = manager->AttachState(manager->GetEventInstanceId(), player);
  // Without a state there is nothing to prepare, and the command still answers OK.
  if (state == nullptr) return;
  const auto levels = static_cast<std::int32_t>(manager->GetLevels().size());
  state->set_rewards_claimed(false);
  // Progress counts from zero, so with 8 levels it is set to 7, the last one. Without levels it
  // stays at 0 instead of falling to -1.
  state->set_progress(levels > 0 ? levels - 1 : 0);
  state->set_lives_left(3);
}

void TestInlineResource(Player& player, Common::DateTime commandTime) {
  Log().Error("Process");
  const game::EntityTemplate* et = player.GetEntityTemplateByNameThisIsExpensive("e_test_inline_loot_grant");
  GrantManager* grants = GrantManager::Installed();
  if (et == nullptr || grants == nullptr) {
    Log().Error("No inline loot grant to test");
    return;
  }
  const auto result =
      grants->ProcessGrantList(et->entity_template_id(), player, commandTime, GrantContext(GrantContextType::Unknown));
  if (!result) return;
  for (const auto& grant : result->AllGrants) {
    Log().Error(ET::GetName(grant.grant_subject_id()) + " x" + std::to_string(grant.grant_amount()));
  }
}

}  // namespace

std::string AdminManager::UnknownActionTypeReason(int actionType) {
  std::string name = std::to_string(actionType);
  // A number outside the schema's enum has no name, so the reason then shows the number itself.
  if (game::AdminActionType_IsValid(actionType)) {
    // The schema's names carry the type's name in front.
    const std::string prefix = "AdminActionType";
    name = game::AdminActionType_Name(static_cast<game::AdminActionType>(actionType));
    // AdminActionTypeDevAction is reported as DevAction.
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
  }
  return "Unknown action type " + name;
}

AdminManager::Result AdminManager::ProcessAdminCommand(Player& player, const game::AdminCommand& adminCommand,
                                                       const game::PlayerCommand& containingCommand,
                                                       const game::PlayerCommandBatch& containingBatch,
                                                       PlayerCommandExecutionContext& context) {
  switch (adminCommand.action_type()) {
    case game::AdminActionTypeTestCounter:
      return ProcessTestCounter(player, adminCommand, containingCommand, containingBatch, context);
    case game::AdminActionTypeGrantResource:
      return ProcessGrantResource(player, adminCommand, containingCommand, containingBatch, context,
                                  GrantContext(GrantContextType::Admin));
    case game::AdminActionTypeSetCounter:
      return ProcessSetCounter(player, adminCommand, containingCommand, containingBatch, context);
    case game::AdminActionTypeDevAction:
      return ProcessDevAction(player, adminCommand, containingCommand, containingBatch, context);
    default:
      // An action type without a handler is refused with a reason and leaves the player untouched.
      return Result::FromResult(game::PlayerCommandResultError(UnknownActionTypeReason(adminCommand.action_type())));
  }
}

AdminManager::Result AdminManager::ProcessGrantResource(Player& player, const game::AdminCommand& adminCommand,
                                                        const game::PlayerCommand& containingCommand,
                                                        const game::PlayerCommandBatch&, PlayerCommandExecutionContext&,
                                                        const GrantContext& grantContext) {
  Log().Info("Running admin grant resource " + adminCommand.string_argument() + " x " +
             std::to_string(adminCommand.int_argument()));
  const auto commandTime = CommandTimeOf(containingCommand);
  // The first integer is the resource's template id, the second the amount to add.
  player.GrantResource(adminCommand.int_argument(), adminCommand.int_argument2(), commandTime, grantContext);
  const std::int32_t total = player.GetResourceValue(adminCommand.int_argument(), commandTime, true);
  Log().Info("Finished grant, new total is " + std::to_string(total));
  return Ok();
}

AdminManager::Result AdminManager::ProcessTestCounter(Player& player, const game::AdminCommand& adminCommand,
                                                      const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                                      PlayerCommandExecutionContext&) {
  Log().Info("Running admin process test counter ");
  // Adds to the counter, where ProcessSetCounter replaces its value.
  const std::int32_t value = player.IncrementCounter(adminCommand.string_argument(), adminCommand.int_argument());
  Log().Info("Finished  admin process test counter for counter " + adminCommand.string_argument() + " new value is " +
             std::to_string(value));
  return Ok();
}

AdminManager::Result AdminManager::ProcessSetCounter(Player& player, const game::AdminCommand& adminCommand,
                                                     const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                                     PlayerCommandExecutionContext&) {
  Log().Info("Running admin process set counter");
  player.SetCounter(adminCommand.string_argument(), adminCommand.int_argument());
  return Ok();
}

AdminManager::Result AdminManager::ProcessDevAction(Player& player, const game::AdminCommand& adminCommand,
                                                    const game::PlayerCommand& containingCommand,
                                                    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // The name selects one branch below. The two integers and the second string mean something
  // different in each branch, and many ignore them.
  const std::string& action = adminCommand.string_argument();
  const auto commandTime = CommandTimeOf(containingCommand);
  auto& record = player.Record();
  const GrantContext admin(GrantContextType::Admin);

  if (action == "AddExpiringSwaps") {
    player.GrantExpiringResource(KnownETs::ResourceSwap, 2, commandTime, ExpiringSwapSeconds, admin);
  } else if (action == "DuelJourneyBoss") {
    DuelJourneyBoss(player);
  } else if (action == "LoadTestImages") {
    return BulkLoadTestImages(player);
  } else if (action == "AddTimePlayed") {
    auto& stats = Stats(player);
    stats.set_seconds_played(stats.seconds_played() + AddedSeconds);
    record.set_session_seconds(record.session_seconds() + AddedSeconds);
  } else if (action == "ZeroCoins") {
    SetResourceTo(player, KnownETs::Coins, 0, commandTime);
  } else if (action == "AdvanceDailyPuzzle") {
    // Asked first, because the mutable accessor would otherwise create a progression for a player
    // who has none.
    if (record.has_daily_puzzle_progression()) {
      auto& progression = *record.mutable_daily_puzzle_progression();
      progression.set_admin_date_offset(progression.admin_date_offset() + adminCommand.int_argument());
    }
  } else if (action == "AddTurnsPlayed") {
    AddRounds(Stats(player));
    // Goes through the match command's own turn rule once per turn, so that whatever it keeps is
    // updated as often as ten played turns would.
    for (int turn = 0; turn < TurnsPlayed; ++turn) MatchPlayerTurnEndCommand::AdTuningTurnPlayed(player, commandTime);
  } else if (action == "PushNotifToSelf") {
    return SendTestPushNotificationToPlayer(player, adminCommand.string_argument2());
  } else if (action == "AddWeeklyWins") {
    auto& state = *record.mutable_daily_leaderboard_state();
    state.set_num_weekly_wins(state.num_weekly_wins() + 5);
  } else if (action == "ToggleLetterCheat") {
    // Below 1 counts as off, so an unset counter turns on, and any value of 1 or more goes back to
    // 0.
    player.SetCounter("letter_cheat", player.GetCounterValue("letter_cheat") < 1 ? 1 : 0);
  } else if (action == "SetResource") {
    SetResourceTo(player, adminCommand.int_argument(), adminCommand.int_argument2(), commandTime);
  } else if (action == "ClearLeagueSeasonRewards") {
    // Erasing a season that has no entry changes nothing.
    record.mutable_league_rewards()->erase(adminCommand.int_argument());
  } else if (action == "DailyAvgTurns") {
    // Cleared first so that the list holds exactly ten equal days: an argument of 12 gives ten
    // entries of 12 and so an average of 12.
    record.clear_recent_days_turns_played();
    for (int day = 0; day < DailyAvgDays; ++day) record.add_recent_days_turns_played(adminCommand.int_argument());
  } else if (action == "AddGamesCompleted") {
    auto& stats = Stats(player);
    stats.set_games_played(stats.games_played() + 5);
  } else if (action == "SkipFtue") {
    // These are additions, so running the action twice moves the player on twice.
    record.set_ftue_matches_played(record.ftue_matches_played() + 2);
    record.set_turns_completed(record.turns_completed() + TurnsPlayed);
    auto& stats = Stats(player);
    stats.set_seconds_played(stats.seconds_played() + AddedSeconds);
    AddRounds(stats);
  } else if (action == "ResetDailyBonus") {
    record.clear_daily_bonus();
  } else if (action == "TestInlineResource") {
    TestInlineResource(player, commandTime);
  } else if (action == "PushBulkNotifToSelf") {
    return SendBulkPushNotificationToSelf(player);
  } else if (action == "HardBotMatchCooldown") {
    record.set_games_since_hard_bot_match(10);
  }
  // Also reached when no branch matched the name.
  return Ok();
}

// Completes levels one after another, starting with the last attempted one and following each
// level's link to the next. From A, with B and C after it, an amount of 2 completes A and B and
// leaves B as the last attempted. An amount of zero or less completes nothing.
AdminManager::Result AdminManager::JumpLevels(Player& player, std::int32_t amount) {
  auto& record = player.Record();
  const game::EntityTemplate* level = player.GetEntityTemplateById(record.last_level_attempted());
  // Without a known last level there is no place to start from, so nothing changes.
  if (level == nullptr) return Ok();
  const game::EntityTemplate* stage =
      player.GetEntityTemplateById(level->components().word_level_reference().stage_id());
  for (std::int32_t step = 0; step < amount && stage != nullptr; ++step) {
    game::EntityInstance* stageState = player.GetStageState(*stage);
    // States are created only where missing, the stage's first because starting a level needs it.
    if (stageState == nullptr) stageState = &player.StartStage(*stage);
    game::WordLevelPersistentState* levelState = player.GetLevelState(*level);
    if (levelState == nullptr) levelState = &player.StartLevel(*level, *stageState, Common::DateTime::UtcNow());
    levelState->set_completed(true);
    levelState->set_has_ever_been_completed(true);
    record.set_last_level_attempted(level->entity_template_id());
    auto& history = *record.mutable_player_history();
    // Counted for each step, even when the level had been completed before.
    history.set_total_levels_completed(history.total_levels_completed() + 1);

    const game::EntityTemplate* next =
        player.GetEntityTemplateById(level->components().word_level_reference().next_level_id());
    // Tested after the level has been completed, so the last level of the chain still counts
    // before the walk ends.
    if (next == nullptr) {
      Log().Error("Breaking - no next level set " + ET::GetName(level));
      break;
    }
    const game::EntityTemplate* nextStage =
        player.GetEntityTemplateById(next->components().word_level_reference().stage_id());
    // A stage counts as completed when the next level belongs to another one. A level without a
    // successor has already left the loop, so the final stage is not counted here.
    if (nextStage != stage) history.set_total_stages_completed(history.total_stages_completed() + 1);
    level = next;
    // If the next level names no known stage this is null, and the loop condition ends the walk
    // before that level is touched.
    stage = nextStage;
  }
  return Ok();
}

AdminManager::Result AdminManager::BulkLoadTestImages(Player&) { return Ok(); }

AdminManager::Result AdminManager::SendTestPushNotificationToPlayer(Player&, const std::string& body) {
  Log().Error("Sending push notification to player " + body);
  return Ok();
}

AdminManager::Result AdminManager::SendBulkPushNotificationToSelf(Player&) {
  Log().Error("Sending bulk push notification to player");
  return Ok();
}

AdminManager::Result AdminCommands::ExecuteCommand(const game::AdminCommand& command, Player& player,
                                                   const game::PlayerCommand& containingCommand,
                                                   const game::PlayerCommandBatch& containingBatch,
                                                   PlayerCommandExecutionContext& context) {
  // Looked up at each execution, so the manager has to be in the locator by the time a command
  // runs, not when the command is registered.
  AdminManager* admin = ServiceLocator::Admin();
  if (admin == nullptr) throw std::logic_error("The admin command needs the admin manager");
  return admin->ProcessAdminCommand(player, command, containingCommand, containingBatch, context);
}

void AdminCommands::Register(PlayerCommandRegistry& registry) {
  // Ties the envelope's admin case to the accessor that reads it, and so routes these commands to
  // ExecuteCommand. It has to run before the first admin command is executed.
  registry.Register<AdminCommands>(game::PlayerCommand::kAdmin, &game::PlayerCommand::admin);
}

}  // namespace Vevidu::Game
