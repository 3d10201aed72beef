/*
 * Cuts an achievement's score back, either as a command or by a direct call. ExecuteCommand looks
 * the id up in the content and refuses an unknown one before the record is touched; Reset then
 * does the work, and a caller that already holds the template can go straight to it.
 */
#include "features/achievements/ResetAchievementScoreCommand.h"

#include <string>

#include "common/hub/GameTime.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommandSupport.h"
#include "features/achievements/AchievementRecords.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ResetAchievementScoreCommand"); }

}  // namespace

game::PlayerCommand ResetAchievementScoreCommand::Create(std::int32_t achievementEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_reset_achievement_score()->set_achievement_etid(achievementEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ResetAchievementScoreCommand::ExecuteCommand(
    const game::ResetAchievementScoreCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Log().Info("Executing ResetAchievementScore command.");
  const std::int32_t etid = command.achievement_etid();
  const game::EntityTemplate* et = FindAchievementTemplate(player, etid);
  if (et == nullptr) {
    return Result::FromResult(game::PlayerCommandResultError("Unknown achievement - " + std::to_string(etid)));
  }
  Reset(player, *et);
  return Result::FromResult(game::PlayerCommandResultOK());
}

void ResetAchievementScoreCommand::Reset(Player& player, const game::EntityTemplate& achievementEt) {
  const std::int32_t etid = achievementEt.entity_template_id();
  const Common::DateTime now = GameTime::Now();
  // Makes the record when there is none, so a reset of an untouched achievement still leaves one
  // behind.
  game::AchievementState& state = GetOrCreateAchievementState(player, etid, now);
  // The context points at the same state that is written here: the new score is worked out from
  // the old one first, then stored over it.
  state.set_score(game::GetResetScore(achievementEt.components().achievement(),
                                      MakeAchievementContext(player, achievementEt, &state, now)));
  // Raised after the write, so a listener that reads the record finds the new score.
  game::RaiseAchievementScoreResetModelEvent(player, etid);
}

}  // namespace Vevidu::Game
