#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Overwrites one of the player's two plain streak counters, the winning
// (`streak_count`) or the losing one (`lose_streak_count`).
class SetStreakCommand {
 public:
  static game::PlayerCommand Create(bool isLoseStreak, std::int32_t newStreakValue);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetStreakCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
