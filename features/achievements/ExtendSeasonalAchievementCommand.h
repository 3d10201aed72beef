#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Sells an ended season a last-chance period for coins; the extension and
// its charge are made together or not at all.
class ExtendSeasonalAchievementCommand {
 public:
  static game::PlayerCommand Create(std::int32_t achievementEtid);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ExtendSeasonalAchievementCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
