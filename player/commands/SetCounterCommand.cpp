/*
 * Sets a named counter to an absolute value through a command. The increment factories do their
 * sum when the command is built, and ExecuteCommand() only stores the finished number, so a change
 * to the counter in between is overwritten.
 */
#include "player/commands/SetCounterCommand.h"

#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetCounterCommand::Create(const std::string& counter, std::int32_t amount) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_set_counter();
  command->set_counter(counter);
  command->set_amount(amount);
  return envelope;
}

game::PlayerCommand SetCounterCommand::Increment(const std::string& counter, std::int32_t amount) {
  // Needs a current player at the time of the call, unlike Create(), which reads no game state.
  const std::int32_t current = GameState::RequirePlayer("SetCounterCommand::Increment").GetCounterValue(counter);
  // Adds as unsigned because signed overflow is undefined. The sum wraps: 2147483647 plus 1
  // becomes -2147483648.
  return Create(counter,
                static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + static_cast<std::uint32_t>(amount)));
}

game::PlayerCommand SetCounterCommand::IncrementCounter(const std::string& counterName) {
  return Increment(counterName, 1);
}

Engine::Task<game::PlayerCommandResult> SetCounterCommand::ExecuteCommand(const game::SetCounterCommand& command,
                                                                          Player& player, const game::PlayerCommand&,
                                                                          const game::PlayerCommandBatch&,
                                                                          PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetCounterCommand").Info("Executing SetCounter command.");
  player.SetCounter(command.counter(), command.amount());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
