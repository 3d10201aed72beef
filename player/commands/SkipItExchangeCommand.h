#pragma once

#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// A reward that a skip-it stood in a video for, exchanged for that skip-it in
// one command, so that a kill keeps both or neither. The reward runs first and
// the skip-it goes only when the reward was granted: a reward command that
// refuses without failing, or whose grants are all at their cap, changes
// nothing, and then the skip-it stays and the answer grants nothing. A player
// who no longer holds a skip-it is refused before anything runs. Its failures
// are refusals that changed nothing (no skip-it left, or a reward that failed
// before its first write): the pipeline goes on without a panic, and the
// caller, which checks the refusal first, shows it instead of the reward.
class SkipItExchangeCommand {
 public:
  // General-sheet texts of the alert a caller shows when the exchange is refused.
  static constexpr const char* RefusedHeaderKey = "skip_it_refused_header";
  static constexpr const char* RefusedBodyKey = "skip_it_refused_body";

  // `reward` itself when no skip-it stood in (`skipItSource` none), else the
  // exchange, its spend recorded for that placement. Not enqueued.
  static game::PlayerCommand Create(game::PlayerCommand reward, const std::optional<std::string>& skipItSource);

  // Why the exchange of a skip-it from `skipItSource` would be refused now; never when none stood in.
  static std::optional<std::string> WhyExchangeIsRefused(Player& player, const std::optional<std::string>& skipItSource,
                                                         Common::DateTime now);

  // Answers the reward's result, or a plain success without a result case when the reward changed nothing, so
  // that a caller celebrates no grant; the reward's case must be registered in `commands`.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SkipItExchangeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PlayerCommandRegistry& commands);
};

}  // namespace Vevidu::Game
