/*
 * Declares a stateless pair of functions, one that builds a subscription activation command and
 * one that executes it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Forward declarations are enough, because both types appear below only as references.
class Player;
struct PlayerCommandExecutionContext;

// A subscription activation the server vouches for: the client only logs it;
// the player record does not change.
class ActivateTrustedSubscriptionCommand {
 public:
  // The parameter order differs from ActivateSubscriptionCommand::Create: here the subscription id
  // comes before the expiry and the details key after it, and no transaction id is taken.
  static game::PlayerCommand Create(std::int32_t entityTemplate, const std::string& subscriptionId,
                                    Common::DateTime expiresDate, const std::string& subscriptionDetailsKey);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ActivateTrustedSubscriptionCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
