/*
 * Declares the command that drops a group's record from the player: Create packs the group id into
 * an envelope, and ExecuteCommand receives the message inside it together with the player to
 * change.
 */
#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Both types are used only by reference below, so declaring their names is enough and their
// headers stay out.
class Player;
struct PlayerCommandExecutionContext;

// Deletes the group's record; the achievements' own records stay.
class RemoveAchievementGroupStateCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t achievementGroupEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RemoveAchievementGroupStateCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
