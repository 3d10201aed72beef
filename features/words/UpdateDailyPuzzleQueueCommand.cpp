/*
 * Replaces the player's stored daily puzzle queue with a new list of ids. The new list is assigned
 * over the old one as a whole and not merged with it, so an empty list leaves the player with an
 * empty queue.
 */
#include "features/words/UpdateDailyPuzzleQueueCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand UpdateDailyPuzzleQueueCommand::Create(const std::vector<std::string>& newQueue) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_update_daily_puzzle_queue();
  // The ids go in one by one in the given order, duplicates included; nothing is filtered here or
  // on execution.
  for (const std::string& id : newQueue) command.add_new_queue(id);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> UpdateDailyPuzzleQueueCommand::ExecuteCommand(
    const game::UpdateDailyPuzzleQueueCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.UpdateDailyPuzzleQueueCommand")
      .Info("Storing a daily queue of " + std::to_string(command.new_queue_size()) + " puzzles");
  *player.Record().mutable_daily_puzzle_queue_revised() = command.new_queue();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
