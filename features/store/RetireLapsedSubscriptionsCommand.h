#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Moves every running subscription whose expiry is at or before the command's
// time to the end of the former ones, in list order, and refreshes the
// reported facts of the main group. A record without an expiry stays. Never
// fails; with nothing lapsed the record does not change.
class RetireLapsedSubscriptionsCommand {
 public:
  static game::PlayerCommand Create();

  // True when a running subscription of the record has lapsed at `asOf`.
  static bool HasLapsed(const game::Player& record, Common::DateTime asOf);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RetireLapsedSubscriptionsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
