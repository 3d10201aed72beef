#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records that a feature's unlock has been logged; later ones for the same feature change nothing.
class LogFeatureUnlockedCommand {
 public:
  static game::PlayerCommand Create(std::int32_t featureEtid);

  // Never fails; any feature id is accepted.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogFeatureUnlockedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
