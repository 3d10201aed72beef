#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Makes an owned style, or -1 for the plain face, the face of the player's
// cards; the statistics carry it to other players.
class EquipTileCommand {
 public:
  static game::PlayerCommand Create(std::int32_t tileEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::EquipTileCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
