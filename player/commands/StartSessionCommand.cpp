/*
 * Builds and runs the command that marks the start of a session in the player's record. The
 * command carries no data: the time is read when it executes, not when it is created, and a later
 * start overwrites an earlier one.
 */
#include "player/commands/StartSessionCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand StartSessionCommand::Create() {
  game::PlayerCommand envelope;
  // The call is made for its side effect: it selects the start-session case. Without it the
  // envelope would have no case set and nothing would run.
  envelope.mutable_start_session();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> StartSessionCommand::ExecuteCommand(const game::StartSessionCommand&,
                                                                            Player& player, const game::PlayerCommand&,
                                                                            const game::PlayerCommandBatch&,
                                                                            PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.StartSessionCommand").Info("Starting session");
  // The device's clock, not the game clock: session time is device time played.
  *player.Record().mutable_session_time() = game::ToTimestamp(Common::DateTime::UtcNow());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
