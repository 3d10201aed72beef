/*
 * Builds and runs the command that stores a device's push token on the player's record. The log
 * line gets the masked token, while the helper that updates the stored list gets the full one.
 */
#include "player/commands/RecordDeviceTokenCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/player/DeviceToken.h"

namespace Vevidu::Game {

namespace {

// A push token lets anyone who holds it message the device, so log lines show
// only its last four characters.
std::string MaskToken(const std::string& token) {
  constexpr std::size_t kShown = 4;
  // A token of four characters or fewer is hidden whole. This also keeps the unsigned subtraction
  // below from wrapping around.
  if (token.size() <= kShown) return std::string(token.size(), '*');
  // The stars preserve the length, so "abcdefgh" becomes "****efgh".
  return std::string(token.size() - kShown, '*') + token.substr(token.size() - kShown);
}

}  // namespace

game::PlayerCommand RecordDeviceTokenCommand::Create(const std::string& deviceId, const std::string& platform,
                                                     const std::string& token) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_record_device_token();
  command->set_device_id(deviceId);
  command->set_platform(platform);
  command->set_token_id(token);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordDeviceTokenCommand::ExecuteCommand(
    const game::RecordDeviceTokenCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.RecordDeviceTokenCommand")
      .Error("Recording a new token for player " + command.device_id() + " - " + MaskToken(command.token_id()) + " " +
             command.platform());
  // The helper takes the token before the platform, the reverse of Create. Both are strings, so
  // swapping them would still compile.
  game::RecordDeviceToken(*player.Record().mutable_device_tokens(), command.device_id(), command.token_id(),
                          command.platform());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
