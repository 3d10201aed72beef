#pragma once

#include <cstdint>
#include <optional>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Keeps a purchase intent in the player record, stamped with the command's
// time. Never fails.
class RecordPurchaseIntentCommand {
 public:
  static game::PlayerCommand Create(game::StorePurchaseIntent intent);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordPurchaseIntentCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Drops intents: the oldest of one template (0: none), and all made before a
// time (none: no such bound). Never fails; a missing intent is no error.
class DropPurchaseIntentsCommand {
 public:
  static game::PlayerCommand Create(std::int32_t entityTemplateId, std::optional<Common::DateTime> createdBefore);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::DropPurchaseIntentsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
