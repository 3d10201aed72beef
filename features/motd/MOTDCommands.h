#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// The player's records of the messages of the day; neither command fails,
// and each keeps an id at most once.
class MOTDCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

class MarkMOTDSeenCommand {
 public:
  static game::PlayerCommand Create(std::int64_t motdId);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MarkMOTDSeenCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Grants the message's reward once; a second claim grants nothing.
class MarkMOTDRewardedCommand {
 public:
  static game::PlayerCommand Create(std::int64_t motdId, const std::vector<game::Grant>& rewards);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MarkMOTDRewardedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
