#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays a finished league season's reward into the record once per season and
// records the claim in `league_rewards`; a repeated claim pays nothing and
// answers the first claim's grants. It never fails: a season without grants
// is still recorded, and grants whose requirements fail leave no trace.
class ClaimLeagueRewardsCommand {
 public:
  // `baseGrants` may be null: the claim then carries none.
  static game::PlayerCommand Create(std::int32_t seasonId, std::int32_t position, const std::string& note,
                                    const std::vector<game::Grant>* baseGrants);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimLeagueRewardsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
