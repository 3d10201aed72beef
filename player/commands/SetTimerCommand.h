#pragma once

#include <cstdint>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Sets one of the player's client timers, a moment in whole Unix seconds
// (the fraction cut toward zero).
class SetTimerCommand {
 public:
  // The game time now.
  static game::PlayerCommand Create(const std::string& timerName);
  static game::PlayerCommand Create(const std::string& timerName, std::int64_t timerValue);
  static game::PlayerCommand Create(const std::string& timerName, Common::DateTime timer);

  // Stores the value on the player directly, outside any command.
  static void SetTimeInternalLogic(Player& player, const std::string& timerName, std::int64_t timerValue);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetTimerCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
