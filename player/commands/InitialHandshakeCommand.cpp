/*
 * Builds the handshake from the application's start time and the device's UTC offset, and answers
 * one with the player record. Execution stores the offset before it copies the record into the
 * result, so the copy already holds the new value. The badge count is cleared last.
 */
#include "player/commands/InitialHandshakeCommand.h"

#include "common/TaskExtensions.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand InitialHandshakeCommand::Create(Common::DateTime applicationStartTime) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_initial_handshake();
  *command->mutable_application_start_time() = game::ToTimestamp(applicationStartTime);
  const Common::TimeSpan offset = Common::TimeZoneInfo::Local().GetUtcOffset(Common::DateTime::UtcNow());
  // The division leaves whole seconds with their sign: a zone three hours behind UTC gives -10800.
  command->set_time_zone_offset_seconds(static_cast<std::int32_t>(offset.Ticks() / Common::TimeSpan::TicksPerSecond));
  return envelope;
}

Engine::Task<game::PlayerCommandResult> InitialHandshakeCommand::ExecuteCommand(
    const game::InitialHandshakeCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& record = player.Record();
  Engine::Logger::Get("Vevidu.Game.InitialHandshakeCommand")
      .Info("Processing initial handshake " + std::to_string(record.login_count()));
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  record.set_utc_offset_seconds(command.time_zone_offset_seconds());
  // A message owns its fields, so the result carries the record as it stands
  // now rather than the live player.
  *result.mutable_initial_handshake_result()->mutable_player_state() = record;
  // This comes after the copy, so the answer would not show any change it made to the record. Its
  // task is not awaited here, and the handshake answers OK whatever comes of it.
  Common::TaskExtensions::WrapErrors(player.ClearBadgeCount());
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
