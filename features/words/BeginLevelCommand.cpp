/*
 * Creates and executes the command that begins a word level. Execution resolves the level, then
 * its parent stage, starts the stage if the player has no state for it, checks the earlier levels
 * and finally starts or restarts the level. Each refusal returns an error result with its reason,
 * and a level already in progress succeeds early without any change.
 */
#include "features/words/BeginLevelCommand.h"

#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/rules/BuildConstants.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/WordStagePersistentState.h"
#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.BeginLevelCommand"); }

Engine::Task<game::PlayerCommandResult> Fail(const std::string& message) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultError(message));
}

Engine::Task<game::PlayerCommandResult> Ok() {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace

game::PlayerCommand BeginLevelCommand::Create(const game::EntityTemplate& entityTemplate, game::LevelType type,
                                              std::int32_t dailyLevelId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_begin_level();
  command.set_entity_template_id(entityTemplate.entity_template_id());
  command.set_level_type(type);
  command.set_daily_level_id(dailyLevelId);
  return envelope;
}

game::PlayerCommand BeginLevelCommand::CreateProgression(const game::EntityTemplate& entityTemplate) {
  return Create(entityTemplate, game::ProgressionLevelType, -1);
}

// Returns the reason for a refusal, or nullopt when the stage may start. It changes nothing
// itself; ExecuteCommand starts the stage.
std::optional<std::string> BeginLevelCommand::WhyStageCannotStart(Player& player, const game::EntityTemplate& stageEt,
                                                                  PlayerCommandExecutionContext& context) {
  const auto& stage = stageEt.components().word_stage();
  // Stage ids below 2 count as the first stage, which has no predecessor to check. For later
  // stages the predecessor matters only when the build acts as a release build.
  if (stage.stage_id() < 2) {
    Log().Info("First stage, so we can start");
  } else if (BuildConstants::ActsAsReleaseBuild() &&
             !player.IsStageCompleted(stageEt.components().derived().prev_stage_id())) {
    return "Couldn't start stage since previous stage was not completed";
  }
  // This check applies to the first stage and to non-release builds as well. A stage without
  // requirements passes, and so does any stage when no requirement manager is installed.
  IRequirementManager* requirements = ServiceLocator::Requirements();
  if (stage.has_requirements() && requirements != nullptr &&
      !requirements->CheckRequirements(stage.requirements().unlock(), player, context.CurrentTime)) {
    return "Couldn't start stage since it wasn't unlocked";
  }
  return std::nullopt;
}

Engine::Task<game::PlayerCommandResult> BeginLevelCommand::ExecuteCommand(const game::BeginLevelCommand& command,
                                                                          Player& player, const game::PlayerCommand&,
                                                                          const game::PlayerCommandBatch&,
                                                                          PlayerCommandExecutionContext& context) {
  const std::int32_t levelEtid = command.entity_template_id();
  const std::string id = std::to_string(levelEtid);
  Log().Info("Executing begin level command " + id);
  const game::EntityTemplate* levelEt = player.GetEntityTemplateById(levelEtid);
  if (levelEt == nullptr) return Fail("Couldn't find level entity template " + id);
  if (!levelEt->components().has_word_level_reference()) return Fail(id + " was not a level");

  // Three outcomes: an unfinished level is simply resumed, a completed level of another type than
  // progression is refused, and a completed progression level is reopened and goes on through the
  // checks below.
  if (game::WordLevelPersistentState* existing = player.GetLevelState(*levelEt)) {
    if (!existing->completed()) {
      Log().Info("Level " + id + " was already started, resuming");
      return Ok();
    }
    if (command.level_type() != game::ProgressionLevelType) return Fail("Level was already completed");
    Log().Info("Restarting level");
    existing->set_completed(false);
  }

  Log().Info("Level " + id + " had not been started, attempting to begin");
  // The parent stage comes from derived data on the level, not from the command, so a caller
  // cannot pair a level with a different stage.
  const std::int32_t stageEtid = levelEt->components().derived().word_level_stage_parent();
  const std::string sid = std::to_string(stageEtid);
  Log().Info("Checking to see if stage " + sid + " has been started");
  const game::EntityTemplate* stageEt = player.GetEntityTemplateById(stageEtid);
  if (stageEt == nullptr) return Fail("Couldn't find stage entity template " + sid);
  if (!stageEt->components().has_word_stage()) return Fail(sid + " was not a stage");
  const auto& levels = stageEt->components().word_stage().word_levels();
  // Confirms that the stage really lists the level, and also marks where the check of earlier
  // levels has to stop.
  const auto own = std::find(levels.begin(), levels.end(), levelEtid);
  if (own == levels.end()) return Fail(sid + " didn't have " + id + " as a stage");

  // The start conditions are checked only when the player has no state for the stage; a stage that
  // is already started is not tested again.
  game::EntityInstance* stage = player.GetStageState(*stageEt);
  if (stage == nullptr) {
    Log().Info("Stage was null, seeing if we can start it");
    if (auto why = WhyStageCannotStart(player, *stageEt, context)) return Fail(*why);
    stage = &player.StartStage(*stageEt);
  }
  // Both parts must be present before the mutable accessors are used further down, since those
  // would quietly create an empty state instead of failing.
  if (!stage->has_persistent_data()) {
    Log().Error("Stage pdata was null");
    return Fail("Stage pdata was null");
  }
  if (!stage->persistent_data().has_word_stage()) {
    Log().Error("Stage stage.PersistentData.WordStage was null");
    return Fail("Stage stage.PersistentData.WordStage was null");
  }

  // Runs from the first level of the stage up to, but not including, this one. In a stage listing
  // 11, 12 and 13, beginning 13 checks 11 and 12, while beginning 11 checks nothing.
  for (auto earlier = levels.begin(); earlier != own; ++earlier) {
    if (!player.IsLevelCompleted(*earlier)) {
      return Fail("Couldn't start level since previous level was not marked completed " + std::to_string(*earlier));
    }
  }

  game::WordStagePersistentState& stageState = *stage->mutable_persistent_data()->mutable_word_stage();
  // A level already on file in the stage is restarted on its existing entry instead of being
  // started as a new one.
  if (game::WordLevelPersistentState* filed = game::GetLevelState(stageState, levelEtid)) {
    player.RestartLevel(*levelEt, *stage, context.CurrentTime, *filed);
    return Ok();
  }
  player.StartLevel(*levelEt, *stage, context.CurrentTime);
  // Reached only by a fresh start; resuming or restarting leaves the last attempted level as it
  // was.
  player.Record().set_last_level_attempted(levelEtid);
  return Ok();
}

}  // namespace Vevidu::Game
