#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records that a season's leaderboard popped up on its own, or that its
// rewards were paid (paying them). It does not refuse a second reward: the
// seasonal manager reads `is_rewarded` before it offers one.
class SeasonalLeaderboardCommand {
 public:
  static game::PlayerCommand Create(game::SeasonalLeaderboardCommandType type, std::int32_t seasonalEtid,
                                    const std::vector<game::Grant>& rewards);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SeasonalLeaderboardCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
