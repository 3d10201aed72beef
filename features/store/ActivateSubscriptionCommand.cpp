/*
 * Builds and executes the command that gives a player a bought subscription. Create packs the
 * purchase into an envelope; ExecuteCommand requires a template with an in-app purchase, makes
 * sure the subscription state exists, activates the subscription and returns a copy of it. The
 * transaction id lets the command be repeated: once it is marked applied, the same command answers
 * OK without activating again.
 */
#include "features/store/ActivateSubscriptionCommand.h"

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "features/store/StoreTransactions.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/shop/SubscriptionState.h"

namespace Vevidu::Game {

namespace {

// An empty id matches nothing, even if a stored subscription has an empty id too. The pointer
// leads into state, so it must not be kept across changes to the list.
const game::Subscription* FindBySubscriptionId(const game::SubscriptionState& state, const std::string& id) {
  if (id.empty()) return nullptr;
  for (const auto& subscription : state.active_subscriptions()) {
    if (subscription.subscription_id() == id) return &subscription;
  }
  return nullptr;
}

}  // namespace

game::PlayerCommand ActivateSubscriptionCommand::Create(std::int32_t etid, Common::DateTime expiresDate,
                                                        const std::string& detailsKey,
                                                        const std::string& subscriptionId,
                                                        const std::string& transactionId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_activate_subscription_command();
  command.set_entity_template_id(etid);
  command.set_expires_time(static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(expiresDate)));
  command.set_subscription_details_key(detailsKey);
  command.set_subscription_id(subscriptionId);
  command.set_transaction_id(transactionId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ActivateSubscriptionCommand::ExecuteCommand(
    const game::ActivateSubscriptionCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto done = [](game::PlayerCommandResult result) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  };
  const std::int32_t id = command.entity_template_id();
  Engine::Logger::Get("Vevidu.Game.ActivateSubscriptionCommand")
      .Info("Activating a subscription for player " + std::to_string(id));
  const game::EntityTemplate* et = player.GetEntityTemplateById(id);
  // Refused before the record is changed below, so a bad template leaves no subscription state
  // behind.
  if (et == nullptr || !et->components().has_iap()) {
    return done(game::PlayerCommandResultError("Provided ET had no IAP " + std::to_string(id)));
  }
  game::Player& record = player.Record();
  // Creating the message makes has_subscriptions true, so a later command skips the initialization
  // and keeps what is stored.
  if (!record.has_subscriptions()) {
    record.mutable_subscriptions();
    player.InitSubscriptionState();
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // A repeated transaction still drops its purchase intent. The subscription goes into the result
  // only if its id is found; otherwise the answer is OK without one.
  if (StoreTransactions::IsApplied(record, command.transaction_id())) {
    StoreTransactions::RemoveIntent(record, id);
    if (const auto* existing = FindBySubscriptionId(record.subscriptions(), command.subscription_id())) {
      *result.mutable_activate_subscription_result()->mutable_subscription() = *existing;
    }
    return done(std::move(result));
  }
  // Taken from the containing command rather than from a clock read here.
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  game::Subscription& activated =
      game::ActivateSubscription(*record.mutable_subscriptions(), player.Subscriptions(), id, command.expires_time(),
                                 command.subscription_details_key(), command.subscription_id(), t);
  *result.mutable_activate_subscription_result()->mutable_subscription() = activated;
  // Marked only after the activation, so a command refused earlier does not use up its transaction
  // id.
  StoreTransactions::MarkApplied(record, command.transaction_id());
  StoreTransactions::RemoveIntent(record, id);
  return done(std::move(result));
}

}  // namespace Vevidu::Game
