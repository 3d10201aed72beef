/*
 * Packs a bot id and two durations into a command envelope, and on execution hands them to
 * game::SetBotDelay together with the command's time. The outcome, success or exception, is
 * wrapped in a finished task.
 */
#include "match/commands/SetBotDelayCommand.h"

#include <exception>

#include "common/time/DateTime.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/BotDelayState.h"

namespace Vevidu::Game {

game::PlayerCommand SetBotDelayCommand::Create(std::int64_t botId, std::int32_t delaySeconds, std::int32_t ttlSeconds) {
  game::PlayerCommand envelope;
  game::SetBotDelayCommand& command = *envelope.mutable_set_bot_delay();
  command.set_bot_id(botId);
  command.set_delay_seconds(delaySeconds);
  command.set_ttl_seconds(ttlSeconds);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SetBotDelayCommand::ExecuteCommand(const game::SetBotDelayCommand& command,
                                                                           Player& player,
                                                                           const game::PlayerCommand& containingCommand,
                                                                           const game::PlayerCommandBatch&,
                                                                           PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  try {
    // Time comes from the containing command, not from a clock read here, so a command that runs
    // late still counts its seconds from its own moment.
    const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
    // The mutable accessor creates the delay state if the record has none yet.
    game::SetBotDelay(*player.Record().mutable_bot_delay_state(), command.bot_id(), command.delay_seconds(),
                      command.ttl_seconds(), commandTime);
    return Result::FromResult(game::PlayerCommandResultOK());
  } catch (...) {
    // This is no coroutine, so without the catch an exception would leave the call directly
    // instead of travelling in the returned task.
    return Result::FromException(std::current_exception());
  }
}

}  // namespace Vevidu::Game
