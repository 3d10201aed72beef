#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// A reward that a skip-it stood in a video for, exchanged for that skip-it in
// one command, so that a kill keeps both or neither. The reward runs first and
// the skip-it goes only when the reward was granted: a reward command that
// refuses without failing changes nothing, and then the skip-it stays. A
// player who no longer holds a skip-it gets no reward.
class SkipItExchangeCommand {
 public:
  // `reward` itself when no skip-it stood in (`skipItSource` none), else the
  // exchange, its spend recorded for that placement. Not enqueued.
  static game::PlayerCommand Create(game::PlayerCommand reward, const std::optional<std::string>& skipItSource);

  // Answers the reward's result; the reward's case must be registered in `commands`.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SkipItExchangeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PlayerCommandRegistry& commands);
};

}  // namespace Vevidu::Game
