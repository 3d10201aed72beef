#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace game {
class Player;
}

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays the rewards of a resolved match a second time, after the player has
// watched the doubling video. The resolution keeps what it paid; this command
// pays that and takes it out in one step, so a claim repeated, or replayed
// after a crash, grants nothing and still succeeds.
class ClaimDoubledMatchRewardsCommand {
 public:
  // The resolution keeps the rewards of this many latest matches.
  static constexpr std::size_t MaxDoublableMatches = 10;

  static game::PlayerCommand Create(const std::string& matchId);

  // The rewards granted, summed per resource, then the others; none when the
  // match has nothing left to double.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimDoubledMatchRewardsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);

  // Kept by the resolution: what a match paid, for one doubled claim; it replaces what an earlier match under the
  // same id kept.
  static void Keep(game::Player& record, const std::string& matchId, const std::vector<game::Grant>& grants);
  // Whether the match still has rewards to double.
  static bool CanClaim(const game::Player& record, const std::string& matchId);
  // What the match paid and has still to double; none when it has nothing left.
  static std::vector<game::Grant> KeptGrants(const game::Player& record, const std::string& matchId);
};

}  // namespace Vevidu::Game
