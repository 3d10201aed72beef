#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class ILevelDataManager;
class Player;
struct PlayerCommandExecutionContext;

// Stores the layout a begun level is now shown with and starts the run's
// board afresh: a completed level comes back with all its answers found.
// The level's completion and its flawless and sublime standing stay.
class UpdateLevelLayoutCommand {
 public:
  static game::PlayerCommand Create(const game::EntityTemplate& entityTemplate, game::LevelType levelType,
                                    const std::string& levelHash, const std::string& layoutHash,
                                    std::span<const game::CoinLetter> starLayout, std::int32_t dailyLevelId);

  // The level data are read from the service locator's level data manager.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::UpdateLevelLayoutCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
