/*
 * Splits the running subscriptions in one pass into those that go on and those that have lapsed,
 * then has the player rebuild what it derives from them. HasLapsed and the pass share IsLapsed and
 * the same time, so the check and the move agree on each entry.
 */
#include "features/store/RetireLapsedSubscriptionsCommand.h"

#include <string>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

// The bound is inclusive: an expiry equal to asOf has lapsed.
bool IsLapsed(const game::Subscription& subscription, Common::DateTime asOf) {
  return subscription.has_expires_on() && game::ToDateTime(subscription.expires_on()) <= asOf;
}

}  // namespace

game::PlayerCommand RetireLapsedSubscriptionsCommand::Create() {
  game::PlayerCommand envelope;
  // The command has no fields to set; this call alone selects its case in the envelope.
  envelope.mutable_retire_lapsed_subscriptions();
  return envelope;
}

bool RetireLapsedSubscriptionsCommand::HasLapsed(const game::Player& record, Common::DateTime asOf) {
  for (const game::Subscription& subscription : record.subscriptions().active_subscriptions()) {
    if (IsLapsed(subscription, asOf)) return true;
  }
  return false;
}

Engine::Task<game::PlayerCommandResult> RetireLapsedSubscriptionsCommand::ExecuteCommand(
    const game::RetireLapsedSubscriptionsCommand&, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  game::Player& record = player.Record();
  // Checked before the first mutable access, so a run with nothing to retire leaves the record
  // untouched.
  if (record.has_subscriptions() && HasLapsed(record, t)) {
    auto& state = *record.mutable_subscriptions();
    auto* running = state.mutable_active_subscriptions();
    google::protobuf::RepeatedPtrField<game::Subscription> kept;
    for (game::Subscription& subscription : *running) {
      if (IsLapsed(subscription, t)) {
        // The id is read before the move below empties the entry.
        Engine::Logger::Get("Vevidu.Game.RetireLapsedSubscriptionsCommand")
            .Info("Retired a lapsed subscription " + std::to_string(subscription.entity_template_id()));
        *state.add_inactive_subscriptions() = std::move(subscription);
      } else {
        *kept.Add() = std::move(subscription);
      }
    }
    // The emptied entries go to kept and die with it; the survivors hold their order.
    running->Swap(&kept);
    // The records moved, so the links to them are made again.
    player.InitSubscriptionState();
    player.LogSubscriptionDetails();
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
