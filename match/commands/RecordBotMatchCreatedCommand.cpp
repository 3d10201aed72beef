/*
 * Adds one to a bot-match counter on the player record; Create selects the command in its
 * envelope, and ExecuteCommand needs nothing from the command's own content.
 */
#include "match/commands/RecordBotMatchCreatedCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand RecordBotMatchCreatedCommand::Create() {
  game::PlayerCommand envelope;
  // The mutable accessor alone marks this command as set in the envelope.
  envelope.mutable_record_bot_match_created();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordBotMatchCreatedCommand::ExecuteCommand(
    const game::RecordBotMatchCreatedCommand&, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  record.set_bot_match_create_count(record.bot_match_create_count() + 1);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
