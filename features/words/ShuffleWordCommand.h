/*
 * Declares the shuffle command's builder and its executor, both static, so no instance carries
 * state between them.
 */
#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Forward declarations suffice because the signature below takes these types only by reference.
class Player;
struct PlayerCommandExecutionContext;

// Records that a level's letters were shuffled: it logs and changes nothing.
class ShuffleWordCommand {
 public:
  static game::PlayerCommand Create(std::int64_t levelId, game::LevelType levelType);

  // Only the command itself is read; the player, envelope, batch and context go unused.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ShuffleWordCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
