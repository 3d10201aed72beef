#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Claims a single-time reward: its grants are paid once, while its claim
// requirements pass, and the claim is counted. A claim of a reward already
// claimed succeeds and pays nothing, so a repeated tap cannot pay twice; so
// does a claim the content refuses (failing requirements, no such reward),
// which is logged.
class ClaimSingleTimeRewardCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t entityTemplateId);

  // At the command's own time.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimSingleTimeRewardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
