/*
 * Packs a streak value and a flag into a command envelope, and on execution logs them and writes
 * the value to the counter the flag selects. The result comes back as an already finished task,
 * whether the write succeeded or something threw.
 */
#include "match/commands/SetStreakCommand.h"

#include <exception>
#include <string>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetStreakCommand::Create(bool isLoseStreak, std::int32_t newStreakValue) {
  game::PlayerCommand envelope;
  game::SetStreakCommand& command = *envelope.mutable_set_streak_command();
  command.set_is_lose_streak(isLoseStreak);
  command.set_new_streak_value(newStreakValue);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SetStreakCommand::ExecuteCommand(const game::SetStreakCommand& command,
                                                                         Player& player, const game::PlayerCommand&,
                                                                         const game::PlayerCommandBatch&,
                                                                         PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  // Covers the logging as well as the write: whatever throws in either reaches the caller through
  // the task, not as a direct exception.
  try {
    // Two blanks before the value, as the line has always read.
    Engine::Logger::Get("Vevidu.Game.SetStreakCommand")
        .Info(std::string("Processing set streak command Lose: ") + (command.is_lose_streak() ? "True" : "False") +
              ", New Val:  " + std::to_string(command.new_streak_value()));
    if (command.is_lose_streak()) {
      // The value replaces the count and is not added to it: with a count of 2 and a value of 0,
      // the result is 0. The other counter is left alone.
      player.Record().set_lose_streak_count(command.new_streak_value());
    } else {
      player.Record().set_streak_count(command.new_streak_value());
    }
    return Result::FromResult(game::PlayerCommandResultOK());
  } catch (...) {
    return Result::FromException(std::current_exception());
  }
}

}  // namespace Vevidu::Game
