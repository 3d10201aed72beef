#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records on the player a reply delay for one bot, holding for a number of
// seconds from the command's own time; a later delay for the same bot
// overwrites it. Every command also counts one more in `next_index`.
class SetBotDelayCommand {
 public:
  static game::PlayerCommand Create(std::int64_t botId, std::int32_t delaySeconds, std::int32_t ttlSeconds);

  // Never an error result.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetBotDelayCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
