/*
 * Declares the pair of static functions behind the bot tiles command: one packs the map into an
 * envelope, the other applies that envelope's command to a player's record.
 */
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Replaces every bot's tile and starts the next refresh period.
class SetBotTilesCommand {
 public:
  // An empty map is a valid argument: executing it leaves no bot with a tile and still sets a new
  // expiry.
  static game::PlayerCommand Create(const std::map<std::int64_t, game::BotTileLevel>& botTiles);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetBotTilesCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
