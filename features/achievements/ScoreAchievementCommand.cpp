#include "features/achievements/ScoreAchievementCommand.h"

#include <string>

#include "common/hub/GameTime.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommandSupport.h"
#include "features/achievements/AchievementRecords.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ScoreAchievementCommand"); }

}  // namespace

game::PlayerCommand ScoreAchievementCommand::Create(std::int32_t entityTemplateId, std::int32_t score) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_score_achievement();
  command.set_entity_template_id(entityTemplateId);
  command.set_score(score);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ScoreAchievementCommand::ExecuteCommand(
    const game::ScoreAchievementCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Log().Info("Executing ScoreAchievement command.");
  const std::int32_t etid = command.entity_template_id();
  const game::EntityTemplate* et = FindAchievementTemplate(player, etid);
  if (et == nullptr) {
    return Result::FromResult(game::PlayerCommandResultError("Unknown achievement - " + std::to_string(etid)));
  }
  // The reset time follows the game clock, not the header: it marks a day of the player's.
  const Common::DateTime now = GameTime::Now();
  game::AchievementState& state = GetOrCreateAchievementState(player, etid, now);
  state.set_score(state.score() + command.score());
  const auto& achievement = et->components().achievement();
  if (achievement.has_end_of_day()) {
    *state.mutable_reset_at() = game::ToTimestamp(
        game::GetEndOfDayResetTime(now, achievement.end_of_day().day_offset(), Common::TimeZoneInfo::Local()));
  }
  game::RaiseAchievementScoredModelEvent(player, etid);
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
