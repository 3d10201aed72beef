/*
 * Declares the command that empties a group's active achievements: Create packs the group id and a
 * refresh timestamp into an envelope, and ExecuteCommand receives the message inside it together
 * with the player to change.
 */
#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Forward declarations are enough here, because both types appear in this header only as
// references.
class Player;
struct PlayerCommandExecutionContext;

// Empties the active set until the next cycle starts.
class ClearAchievementGroupCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementGroupEtid, std::int64_t refreshTimestamp);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClearAchievementGroupCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
