/*
 * Writes one of the player's flags through a command. CreateIncrement() works out the new value
 * when it is called, so execution stores an absolute number and does not look at the flag's value
 * at that time.
 */
#include "player/commands/SetFlagCommand.h"

#include <string>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetFlagCommand::Create(const std::string& flagName, std::int32_t flagValue) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_set_flag();
  command->set_flag_name(flagName);
  command->set_flag_value(flagValue);
  return envelope;
}

game::PlayerCommand SetFlagCommand::CreateIncrement(const Player& p, const std::string& flagName, std::int32_t amount) {
  // A flag that is not set counts as 0, so incrementing it by 2 stores 2.
  const std::int32_t current = p.GetFlag(flagName, 0);
  // Unsigned addition wraps past the 32-bit limits, where signed addition would be undefined.
  return Create(flagName,
                static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + static_cast<std::uint32_t>(amount)));
}

Engine::Task<game::PlayerCommandResult> SetFlagCommand::ExecuteCommand(const game::SetFlagCommand& command,
                                                                       Player& player, const game::PlayerCommand&,
                                                                       const game::PlayerCommandBatch&,
                                                                       PlayerCommandExecutionContext&) {
  // Looked up on the first call and kept as a reference for later ones.
  static Engine::Logger& log = Engine::Logger::Get("Vevidu.Game.SetFlagCommand");
  log.Join(Engine::LogLevel::Info, "Processing set player flag command ", command.flag_name(), " ",
           command.flag_value());
  (*player.Record().mutable_flags())[command.flag_name()] = command.flag_value();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
