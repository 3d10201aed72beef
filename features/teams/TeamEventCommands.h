#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Marks that the player has scored in a team event. An existing mark stays as
// it is; the command never fails.
class TeamEventBeginCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::TeamEventBeginCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Drops the team-event marks of claimed or forgotten events; ids without a
// mark are skipped, so the command never fails.
class TeamEventCleanupCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::int64_t>& eventIds);
  static game::PlayerCommand Create(std::int64_t eventId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::TeamEventCleanupCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
