#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// The player's records of the cross-promotions: when each was last seen,
// which rewards were claimed. Neither command fails.
class XPromoCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

// Stamps the promotion's cool-down with the execution time, in whole Unix
// seconds; a later impression overwrites an earlier one.
class RecordXPromoImpressionCommand {
 public:
  static game::PlayerCommand Create(std::int64_t xpromoId);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordXPromoImpressionCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Grants the promotion's reward once; a second claim grants nothing.
class ClaimXPromoRewardCommand {
 public:
  static game::PlayerCommand Create(std::int64_t xpromoId, const std::vector<game::Grant>& rewards);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimXPromoRewardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
