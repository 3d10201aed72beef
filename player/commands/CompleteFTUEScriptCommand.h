#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Marks a tutorial script complete and pays its completion grants, once.
class CompleteFTUEScriptCommand {
 public:
  static game::PlayerCommand Create(const game::EntityTemplate& et);

  // Fails for an id that names no template or no tutorial script; a script already complete pays nothing again.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::CompleteFTUEScriptCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
