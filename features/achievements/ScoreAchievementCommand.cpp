/*
 * Applies the score changes of one attempt to the player's record. ExecuteCommand gathers the
 * changes, finds the template of each, takes the report step and only then adds or resets scores,
 * so a refusal leaves the record as it was. Resets go through ResetAchievementScoreCommand::Reset
 * and additions through AddScore.
 */
#include "features/achievements/ScoreAchievementCommand.h"

#include <string>
#include <utility>

#include "common/hub/GameTime.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommandSupport.h"
#include "features/achievements/AchievementRecords.h"
#include "features/achievements/ResetAchievementScoreCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/match/MatchEndReport.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ScoreAchievementCommand"); }

// The command's own achievement first, then the attempt's other changes.
std::vector<game::AchievementScoreChange> ChangesOf(const game::ScoreAchievementCommand& command) {
  std::vector<game::AchievementScoreChange> changes;
  // Id 0 means the command carries only the list, as the second Create builds it. An own id with
  // score 3 and two listed changes give three entries.
  if (command.entity_template_id() != 0) {
    game::AchievementScoreChange own;
    own.set_entity_template_id(command.entity_template_id());
    own.set_score(command.score());
    changes.push_back(std::move(own));
  }
  changes.insert(changes.end(), command.changes().begin(), command.changes().end());
  return changes;
}

void AddScore(Player& player, const game::EntityTemplate& et, std::int32_t score) {
  const std::int32_t etid = et.entity_template_id();
  // The reset time follows the game clock, not the header: it marks a day of the player's.
  const Common::DateTime now = GameTime::Now();
  game::AchievementState& state = GetOrCreateAchievementState(player, etid, now);
  // The score is an increment: 7 with 5 more becomes 12.
  state.set_score(state.score() + score);
  const auto& achievement = et.components().achievement();
  // Scoring again stamps the time anew; an achievement without this setting keeps the reset time
  // it had.
  if (achievement.has_end_of_day()) {
    *state.mutable_reset_at() = game::ToTimestamp(
        game::GetEndOfDayResetTime(now, achievement.end_of_day().day_offset(), Common::TimeZoneInfo::Local()));
  }
  game::RaiseAchievementScoredModelEvent(player, etid);
}

}  // namespace

game::PlayerCommand ScoreAchievementCommand::Create(std::int32_t entityTemplateId, std::int32_t score) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_score_achievement();
  command.set_entity_template_id(entityTemplateId);
  command.set_score(score);
  return envelope;
}

game::PlayerCommand ScoreAchievementCommand::Create(const std::vector<game::AchievementScoreChange>& changes,
                                                    const game::MatchEndReportStep& reportStep) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_score_achievement();
  for (const game::AchievementScoreChange& change : changes) *command.add_changes() = change;
  // A step without a name, as the default argument gives, leaves the field unset.
  if (!reportStep.step().empty()) *command.mutable_report_step() = reportStep;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ScoreAchievementCommand::ExecuteCommand(
    const game::ScoreAchievementCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Log().Info("Executing ScoreAchievement command.");
  const std::vector<game::AchievementScoreChange> changes = ChangesOf(command);
  // Runs parallel to changes: ets[i] is the template of changes[i], also when an id is repeated.
  std::vector<const game::EntityTemplate*> ets;
  for (const game::AchievementScoreChange& change : changes) {
    const game::EntityTemplate* et = FindAchievementTemplate(player, change.entity_template_id());
    if (et == nullptr) {
      // Nothing is written yet, so one unknown id drops the whole attempt, including the known
      // changes before it.
      return Result::FromResult(
          game::PlayerCommandResultError("Unknown achievement - " + std::to_string(change.entity_template_id())));
    }
    ets.push_back(et);
  }
  // Must come after the lookups, or a refused command would already have used up its step. A step
  // done before is answered with success, since a repeat is no error.
  if (!game::TakeReportStep(player.Record(), command.report_step())) {
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // A reset ignores the change's score. Changes run in list order, so a reset that follows an
    // addition to the same achievement works on the sum.
    if (changes[i].reset()) {
      ResetAchievementScoreCommand::Reset(player, *ets[i]);
    } else {
      AddScore(player, *ets[i], changes[i].score());
    }
  }
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
