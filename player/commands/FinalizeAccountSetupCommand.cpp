/*
 * Sets the flag in the player's record that says account setup is done. The command has no
 * arguments, and a second run writes the same value again.
 */
#include "player/commands/FinalizeAccountSetupCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand FinalizeAccountSetupCommand::Create() {
  game::PlayerCommand envelope;
  // Asking for the mutable message is enough to mark it as present.
  envelope.mutable_finalize_account_setup();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> FinalizeAccountSetupCommand::ExecuteCommand(
    const game::FinalizeAccountSetupCommand&, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  player.Record().set_has_setup_account(true);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
