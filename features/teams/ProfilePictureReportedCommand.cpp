/*
 * Packs a reported player's id into a command envelope and, when the command runs, appends that id
 * to the executing player's record, then answers OK at once.
 */
#include "features/teams/ProfilePictureReportedCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ProfilePictureReportedCommand::Create(std::int64_t playerId) {
  game::PlayerCommand envelope;
  envelope.mutable_profilepicturereported()->set_player_id(playerId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ProfilePictureReportedCommand::ExecuteCommand(
    const game::ProfilePictureReportedCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.ProfilePictureReportedCommand").Info("Executing ProfilePictureReported command.");
  // The id is the reported player's, while the reporter is known only as the owner of the record.
  player.Record().add_profile_pictures_reported(command.player_id());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
