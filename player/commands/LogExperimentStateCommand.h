#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records the variant of every known experiment key as the experiment
// manager computed it; the snapshot replaces the previous one whole.
class LogExperimentStateCommand {
 public:
  static game::PlayerCommand Create(const std::map<std::string, std::int32_t>& state);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogExperimentStateCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
