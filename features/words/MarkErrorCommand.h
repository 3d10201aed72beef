#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Takes away a begun level's flawless or sublime standing, which only a
// start or restart gives back. Never fails: a level never begun is left alone.
class MarkErrorCommand {
 public:
  static game::PlayerCommand MarkFlawlessError(std::int32_t levelId, game::LevelType type, std::int32_t dailyLevelId);
  static game::PlayerCommand MarkSublimeError(std::int32_t levelId, game::LevelType type, std::int32_t dailyLevelId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MarkErrorCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
