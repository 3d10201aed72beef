/*
 * Builds the player command that announces a subscription activation and answers it when it is
 * executed. Create packs the template id, subscription id, expiry and details key into a command
 * envelope; ExecuteCommand later receives that inner message, writes one log line and reports
 * success. Neither method keeps state.
 */
#include "features/store/ActivateTrustedSubscriptionCommand.h"

#include "engine/core/Logger.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand ActivateTrustedSubscriptionCommand::Create(std::int32_t entityTemplate,
                                                               const std::string& subscriptionId,
                                                               Common::DateTime expiresDate,
                                                               const std::string& subscriptionDetailsKey) {
  game::PlayerCommand envelope;
  // The protobuf mutable accessor creates the inner message inside the envelope, so filling this
  // reference fills what is returned.
  auto& command = *envelope.mutable_activate_trusted_subscription_command();
  command.set_entity_template_id(entityTemplate);
  command.set_subscription_id(subscriptionId);
  *command.mutable_subscription_expires_date() = game::ToTimestamp(expiresDate);
  command.set_subscription_details_key(subscriptionDetailsKey);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ActivateTrustedSubscriptionCommand::ExecuteCommand(
    const game::ActivateTrustedSubscriptionCommand& command, Player&, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.ActivateTrustedSubscriptionCommand")
      .Info("Activating a subscription for player " + std::to_string(command.entity_template_id()));
  // The task is already finished when returned, so a caller awaiting it has nothing to wait for.
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
