/*
 * Builds and runs the command that stores a named timer on the player. The three Create overloads
 * meet in the one that takes whole seconds, and both ExecuteCommand and outside callers write
 * through SetTimeInternalLogic, so there is one place that touches the timers.
 */
#include "player/commands/SetTimerCommand.h"

#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetTimerCommand::Create(const std::string& timerName) { return Create(timerName, GameTime::Now()); }

game::PlayerCommand SetTimerCommand::Create(const std::string& timerName, std::int64_t timerValue) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_set_timer();
  command->set_timer_name(timerName);
  command->set_timer_value(timerValue);
  return envelope;
}

// The cast drops the fraction, so 1.9 seconds is sent as 1.
game::PlayerCommand SetTimerCommand::Create(const std::string& timerName, Common::DateTime timer) {
  return Create(timerName, static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(timer)));
}

// Adds the timer or overwrites the one of that name. The value is stored as given, with no check
// against the clock or against an earlier value.
void SetTimerCommand::SetTimeInternalLogic(Player& player, const std::string& timerName, std::int64_t timerValue) {
  (*player.Record().mutable_client_timers())[timerName] = timerValue;
}

Engine::Task<game::PlayerCommandResult> SetTimerCommand::ExecuteCommand(const game::SetTimerCommand& command,
                                                                        Player& player, const game::PlayerCommand&,
                                                                        const game::PlayerCommandBatch&,
                                                                        PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetTimerCommand")
      .Info("Processing set timer command " + command.timer_name() + " " + std::to_string(command.timer_value()));
  SetTimeInternalLogic(player, command.timer_name(), command.timer_value());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
