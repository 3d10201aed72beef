#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records the assignment decision for one of the maker's experiments; an
// earlier decision of that name is replaced whole.
class RecordExperimentDecisionCommand {
 public:
  static game::PlayerCommand Create(const std::string& experimentName, float hashRoll, bool hasAssignedTreatment,
                                    std::int32_t assignedTreatment);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordExperimentDecisionCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
