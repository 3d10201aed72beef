#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// The claims of the watch-to-earn rewards: the ad ladder's next rung and the
// watch-to-earn prompt's reward.
class WatchToEarnCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

// Grants the player's current rung of a ladder and climbs one; a claim after
// the period has run out starts a new period at the first rung. It checks
// neither that the rung is free nor that an ad was watched: the dialog only
// claims after either, one claim at a time. A claim with every rung of the
// period claimed pays nothing and answers OK.
class ClaimAdLadderRewardCommand {
 public:
  static game::PlayerCommand Create(std::int32_t ladderEtid);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimAdLadderRewardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Grants the prompt's reward when the prompt's pacing allows it, and restarts
// the pacing either way; a declined prompt always succeeds.
class ClaimW2EPromptReward {
 public:
  static game::PlayerCommand Create(bool didAccept);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimW2EPromptReward& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
