#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Banks the whole seconds of device time played since the session's stamp
// and restamps it, so time between banks is counted once.
class BankSessionTimeCommand {
 public:
  static game::PlayerCommand Create();

  // Never fails; without a stamp, or with a stamp in the device clock's
  // future, nothing changes.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::BankSessionTimeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
