#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Completes a begun word level. Only the level's first completion pays its
// bonus-word and main-word rewards; every completion of a run counts once in
// the level tallies, and every call counts in the forced-interstitial
// tallies. The stage completes once all its levels were completed.
class CompleteLevelCommand {
 public:
  static game::PlayerCommand Create(std::int32_t levelId, game::LevelType levelType, std::int32_t dailyLevelId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::CompleteLevelCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);

 private:
  static void PayWordRewards(Player& player, const game::WordLevelPersistentState& state,
                             const game::PlayerCommand& containingCommand, PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
