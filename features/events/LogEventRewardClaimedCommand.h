#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records an event reward claim (an ended event's reward, or one threshold
// tier) and pays its grants. A repeated claim is absorbed: it logs, pays
// nothing and still answers OK, so overlapping claim runs never pay twice.
// So is the end claim of a score event whose entry stands: its collect pays it.
class LogEventRewardClaimedCommand {
 public:
  // The ended event's reward when `thresholdId` is below 1.
  static game::PlayerCommand Create(std::int64_t eventId, const std::vector<game::Grant>& grants,
                                    std::int32_t thresholdId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogEventRewardClaimedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
