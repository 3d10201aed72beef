#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants the clicker's reward for helping a team mate's request, once per
// request and poster; run on the clicker's device, so the poster is the
// command's player id and the clicker the executing player.
class RecordRequestClickedCommand {
 public:
  static game::PlayerCommand Create(const std::string& requestId, const std::string& clickerPayload,
                                    std::int64_t owningPlayer, const std::string& signature);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordRequestClickedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
