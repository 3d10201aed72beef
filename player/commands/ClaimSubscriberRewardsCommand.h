#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Pays the subscriber reward that has fallen due at the command's time: the
// reward of one cycle, once, however many cycles were due, after which the
// reward date moves past all of them.
class ClaimSubscriberRewardsCommand {
 public:
  static game::PlayerCommand Create(std::int32_t cycleCount);

  // Never fails; with nothing due it pays nothing.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimSubscriberRewardsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
