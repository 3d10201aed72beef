#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Replaces the player's whole set of developer experiment overrides; an empty
// set removes them all. They take effect after the restart that follows.
class SetExperimentOverridesCommand {
 public:
  // Saved at once after it ran.
  static constexpr PlayerCommandTraits Traits{.Urgent = true};

  static game::PlayerCommand Create(const std::map<std::string, std::int32_t>& state);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetExperimentOverridesCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
