/*
 * Builds and runs the commands that add and remove team-event marks in the player's record. Create
 * wraps the ids in an envelope; ExecuteCommand later changes the map, keyed by event id, and
 * returns a task already completed with OK.
 */
#include "features/teams/TeamEventCommands.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand TeamEventBeginCommand::Create(std::int64_t eventId) {
  game::PlayerCommand envelope;
  envelope.mutable_team_event_begin()->set_event_id(eventId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> TeamEventBeginCommand::ExecuteCommand(
    const game::TeamEventBeginCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& states = *player.Record().mutable_team_event_states();
  // The check leaves an existing entry untouched. For a new one, indexing inserts it and the id is
  // also stored inside, so key and event_id agree.
  if (!states.contains(command.event_id())) states[command.event_id()].set_event_id(command.event_id());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

// An empty list gives a valid command that drops nothing.
game::PlayerCommand TeamEventCleanupCommand::Create(const std::vector<std::int64_t>& eventIds) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_team_event_cleanup();
  for (const std::int64_t id : eventIds) command->add_event_ids(id);
  return envelope;
}

game::PlayerCommand TeamEventCleanupCommand::Create(std::int64_t eventId) {
  return Create(std::vector<std::int64_t>{eventId});
}

Engine::Task<game::PlayerCommandResult> TeamEventCleanupCommand::ExecuteCommand(
    const game::TeamEventCleanupCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& states = *player.Record().mutable_team_event_states();
  // Erasing by key ignores an absent id, so a repeated one is harmless: 4, 4, 9 drops the marks of
  // 4 and 9.
  for (const std::int64_t id : command.event_ids()) states.erase(id);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
