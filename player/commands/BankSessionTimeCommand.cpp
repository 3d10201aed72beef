/*
 * Adds the time since the record's session stamp to the running total of seconds played, then
 * moves the stamp to the present. The handler reads the device clock rather than the command's
 * time, and it leaves early, with success, when there is no usable stamp.
 */
#include "player/commands/BankSessionTimeCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand BankSessionTimeCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_bank_session_time();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> BankSessionTimeCommand::ExecuteCommand(const game::BankSessionTimeCommand&,
                                                                               Player& player,
                                                                               const game::PlayerCommand&,
                                                                               const game::PlayerCommandBatch&,
                                                                               PlayerCommandExecutionContext&) {
  auto& record = player.Record();
  auto ok = [] { return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK()); };
  // An unset stamp would read as 1970 and bank decades of play.
  if (!record.has_session_time()) return ok();
  auto& log = Engine::Logger::Get("Vevidu.Game.BankSessionTimeCommand");
  const Common::DateTime now = Common::DateTime::UtcNow();
  const Common::DateTime start = game::ToDateTime(record.session_time());
  // A clock set back since the stamp would give a negative span. Total and stamp both stay, so
  // banking resumes once the clock has passed the stamp again.
  if (now < start) {
    log.Error("Player session time was in the future");
    return ok();
  }
  // Whole seconds; the fraction is dropped at every bank.
  const auto banked = static_cast<std::int64_t>((now - start).TotalSeconds());
  // With 100 seconds in the record and a stamp 12.7 seconds old, 12 are added and the total
  // becomes 112.
  record.set_session_seconds(record.session_seconds() + banked);
  log.Info("Banked " + std::to_string(banked) + " seconds of session time - total played is " +
           std::to_string(record.session_seconds()));
  *record.mutable_session_time() = game::ToTimestamp(Common::DateTime::UtcNow());
  return ok();
}

}  // namespace Vevidu::Game
