#pragma once

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// The first command of a server-authoritative run: the service answers it
// with the player record, and it records the device's offset from UTC. Only
// the remote simulation manager makes it; a local run would answer with this
// player.
class InitialHandshakeCommand {
 public:
  // Left to the service, and a local save follows it at once.
  static constexpr PlayerCommandTraits Traits{.Urgent = true, .ServerOnly = true};

  // The start time as given; the offset of the device's local time zone from
  // UTC now, in whole seconds.
  static game::PlayerCommand Create(Common::DateTime applicationStartTime);

  // Never fails; the typed result holds the player record as it stands after
  // the offset was set.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::InitialHandshakeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
