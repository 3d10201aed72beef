/*
 * Builds and runs the command that gives an achievement a record. Create puts the id in an
 * envelope, and ExecuteCommand passes that id on to GetOrCreateAchievementState, with no refusal
 * of its own.
 */
#include "features/achievements/CreateAchievementStateCommand.h"

#include "common/hub/GameTime.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementRecords.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CreateAchievementStateCommand"); }

}  // namespace

game::PlayerCommand CreateAchievementStateCommand::Create(std::int32_t achievementEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_create_achievement_state()->set_achievement_etid(achievementEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> CreateAchievementStateCommand::ExecuteCommand(
    const game::CreateAchievementStateCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Log().Info("Executing CreateAchievementState command.");
  // The returned record is not needed, only that it exists afterwards; its time comes from the
  // game clock, not from the envelope.
  GetOrCreateAchievementState(player, command.achievement_etid(), GameTime::Now());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
