#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Restores a win streak that a loss has just ended, for a price in gems or
// for nothing after a rewarded video. The previous streak goes to 0, so the
// offer never comes back for the same lost streak. A refusal changes nothing.
class KeepStreakCommand {
 public:
  // `coinCost` 0: a video paid for it.
  static game::PlayerCommand Create(std::int32_t streak, std::int32_t coinCost);

  // "no streak data" without match statistics; "Not enough currency, has: H
  // needs: C" when the gems at the game time do not cover the cost.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::KeepStreakCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
