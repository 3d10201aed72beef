#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace game {
class TaskComponent;
}  // namespace game

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records a decoration task as completed: charges its scaled cost and pays
// its rewards. Unforced, it refuses a task above the player's level or one
// the player cannot afford, charging nothing; forced, it neither checks nor
// charges. A task already completed pays and charges nothing, so a repeat
// never pays twice.
class CompleteTaskCommand {
 public:
  static game::PlayerCommand Create(std::int32_t taskEtid, bool force);
  // Why the player cannot complete the task unforced at `now`: its level, or
  // the scaled cost of its resource items. The task list asks it before it
  // sends the command; the command asks it again and charges nothing then.
  static std::optional<std::string> WhyCompletionIsRefused(Player& player, const game::TaskComponent& task,
                                                           Common::DateTime now);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::CompleteTaskCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
