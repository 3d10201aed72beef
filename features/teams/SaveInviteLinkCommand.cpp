/*
 * Carries an invite link's id and expiry to the player's record, where the new pair overwrites the
 * old one.
 */
#include "features/teams/SaveInviteLinkCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand SaveInviteLinkCommand::Create(const std::string& uniqueId, Common::DateTime expires) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_save_invite_link();
  command->set_unique_id(uniqueId);
  *command->mutable_expires() = game::ToTimestamp(expires);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SaveInviteLinkCommand::ExecuteCommand(
    const game::SaveInviteLinkCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // Link and expiry are written together, so an old expiry never stays with a new link; a command
  // without an expiry stores a default timestamp.
  player.Record().set_invite_link(command.unique_id());
  *player.Record().mutable_invite_link_expires() = command.expires();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
