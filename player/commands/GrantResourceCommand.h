#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants or charges one resource. A charge that would take the resource
// (expiring units included) below 0 is refused and changes nothing; the
// charge itself takes the soonest-expiring units first.
class GrantResourceCommand {
 public:
  // `exchangedEtName` is carried only when not empty. Not enqueued.
  static game::PlayerCommand Create(std::int32_t resourceEtid, std::int32_t amount, const std::string& source,
                                    const std::string& exchangedEtName = "");

  // At the command's own time; answers the one resource grant applied.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::GrantResourceCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
