/*
 * Builds, registers and executes four small player commands that record ad telemetry. Each Create
 * fills one field of a command envelope, and Register ties that field's case to the class whose
 * ExecuteCommand applies it to the player. Register therefore has to run before the registry can
 * route these commands. The executions share no state beyond the player they are given.
 */
#include "features/ads/AdLogCommands.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

// The task is already completed, so an ExecuteCommand that returns it does all its work without
// suspending.
Engine::Task<game::PlayerCommandResult> Ok() {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace

void AdLogCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The case and the accessor must name the same envelope field, since one identifies the command
  // and the other reads its content.
  registry.Register<LogAdRevenueCommand>(Envelope::kLogAdRevenue, &Envelope::log_ad_revenue);
  registry.Register<LogHighCPMCommand>(Envelope::kLogHighCpm, &Envelope::log_high_cpm);
  registry.Register<LogIttQualityCommand>(Envelope::kLogIttQuality, &Envelope::log_itt_quality);
  registry.Register<LogRewardedVideoSeenCommand>(Envelope::kLogRewardedVideoSeen, &Envelope::log_rewarded_video_seen);
}

void LogAdRevenueCommand::Record(const std::string& categoryName, float observedCPM, bool isHighCPM) {
  if (GameState::Player() == nullptr || ServiceLocator::SimulationManager() == nullptr) return;
  // The task is not awaited but handed to WrapErrors, so the caller goes on without the command's
  // result.
  Common::TaskExtensions::WrapErrors(game::Enqueue(Create(categoryName, observedCPM, isHighCPM)));
}

game::PlayerCommand LogAdRevenueCommand::Create(const std::string& categoryName, float observedCPM, bool isHighCPM) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_log_ad_revenue();
  command.set_category_name(categoryName);
  command.set_observed_cpm(observedCPM);
  command.set_is_high_cpm(isHighCPM);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogAdRevenueCommand::ExecuteCommand(
    const game::LogAdRevenueCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // The sample is dated by the command's own time, not by the clock at execution, so a command
  // that runs late keeps its moment.
  const Common::DateTime commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  player.RecordAdRevenue(command.category_name(), command.observed_cpm(), commandTime, command.is_high_cpm());
  return Ok();
}

game::PlayerCommand LogHighCPMCommand::Create(bool isRV) {
  game::PlayerCommand envelope;
  // The mutable accessor selects this command in the envelope even when isRV is false, so the
  // envelope still says what it carries.
  envelope.mutable_log_high_cpm()->set_is_rv(isRV);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogHighCPMCommand::ExecuteCommand(const game::LogHighCPMCommand& command,
                                                                          Player& player, const game::PlayerCommand&,
                                                                          const game::PlayerCommandBatch&,
                                                                          PlayerCommandExecutionContext&) {
  auto& record = player.Record();
  // Every load that is not rewarded counts as interstitial: two true and one false add 2 and 1.
  if (command.is_rv())
    record.set_high_cpm_rv_load_count(record.high_cpm_rv_load_count() + 1);
  else
    record.set_high_cpm_itt_load_count(record.high_cpm_itt_load_count() + 1);
  return Ok();
}

game::PlayerCommand LogIttQualityCommand::Create(bool successful) {
  game::PlayerCommand envelope;
  envelope.mutable_log_itt_quality()->set_load_success(successful);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogIttQualityCommand::ExecuteCommand(const game::LogIttQualityCommand& command,
                                                                             Player& player, const game::PlayerCommand&,
                                                                             const game::PlayerCommandBatch&,
                                                                             PlayerCommandExecutionContext&) {
  // The player works out the new score; this passes on just success or failure.
  player.LogIttFeedback(command.load_success());
  return Ok();
}

game::PlayerCommand LogRewardedVideoSeenCommand::Create(const std::string& source) {
  game::PlayerCommand envelope;
  envelope.mutable_log_rewarded_video_seen()->set_source(source);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogRewardedVideoSeenCommand::ExecuteCommand(
    const game::LogRewardedVideoSeenCommand&, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& record = player.Record();
  // Checked first because the mutable accessor would create a missing history. With one present, 4
  // seen becomes 5; without one the command still succeeds and changes nothing.
  if (record.has_player_history())
    record.mutable_player_history()->set_rvs_seen(record.player_history().rvs_seen() + 1);
  return Ok();
}

}  // namespace Vevidu::Game
