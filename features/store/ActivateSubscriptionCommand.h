#pragma once

#include <cstdint>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records a bought subscription, or extends the one with the same store
// subscription id (a renewal). Like a purchase, a store transaction applies
// once: delivered again it changes nothing and succeeds with the record it
// made. The intent the sale answers goes in the same command.
class ActivateSubscriptionCommand {
 public:
  // `expiresDate` becomes whole Unix seconds, the fraction dropped.
  static game::PlayerCommand Create(std::int32_t etid, Common::DateTime expiresDate, const std::string& detailsKey,
                                    const std::string& subscriptionId, const std::string& transactionId = {});

  // Fails only for a product without a subscription to activate.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ActivateSubscriptionCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
