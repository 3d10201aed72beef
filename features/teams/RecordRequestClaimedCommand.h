#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants the poster's gift from one clicker of the poster's own request, once
// per request and clicker; run on the poster's device, so the poster is the
// executing player and the clicker the command's player id.
class RecordRequestClaimedCommand {
 public:
  static game::PlayerCommand Create(const std::string& requestId, const std::string& receiverPayload,
                                    std::int64_t clickedPlayer, const std::string& signature);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordRequestClaimedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
