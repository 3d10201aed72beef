/*
 * Adds entries to the player record's store_purchase_intents list and takes them out again. Create
 * packs the data into a PlayerCommand envelope, and ExecuteCommand later edits the record in place
 * and answers OK. New entries go to the end, so the list runs in the order of recording.
 */
#include "features/store/PurchaseIntentCommands.h"

#include "features/store/StoreTransactions.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

game::PlayerCommand RecordPurchaseIntentCommand::Create(game::StorePurchaseIntent intent) {
  game::PlayerCommand envelope;
  *envelope.mutable_record_purchase_intent()->mutable_intent() = std::move(intent);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordPurchaseIntentCommand::ExecuteCommand(
    const game::RecordPurchaseIntentCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::StorePurchaseIntent& intent = *player.Record().add_store_purchase_intents();
  // This copies the whole message, with any created_on the sender put in, so the stamp must come
  // after it.
  intent = command.intent();
  *intent.mutable_created_on() =
      game::ToTimestamp(Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)));
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand DropPurchaseIntentsCommand::Create(std::int32_t entityTemplateId,
                                                       std::optional<Common::DateTime> createdBefore) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_drop_purchase_intents();
  command.set_entity_template_id(entityTemplateId);
  if (createdBefore) *command.mutable_created_before() = game::ToTimestamp(*createdBefore);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> DropPurchaseIntentsCommand::ExecuteCommand(
    const game::DropPurchaseIntentsCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  // Both parts may run in one command: this one first, then the time bound on what is left.
  if (command.entity_template_id() > 0) StoreTransactions::RemoveIntent(record, command.entity_template_id());
  if (command.has_created_before()) {
    const auto& before = command.created_before();
    auto* intents = record.mutable_store_purchase_intents();
    // Goes from the end, since a deletion shifts the later entries down and a forward walk would
    // skip one.
    for (int i = intents->size() - 1; i >= 0; --i) {
      const auto& created = intents->Get(i).created_on();
      // Strictly before: with a bound of 100 s 5 ns, an intent at 100 s 4 ns goes and one at 100 s
      // 5 ns stays.
      if (created.seconds() < before.seconds() ||
          (created.seconds() == before.seconds() && created.nanos() < before.nanos())) {
        intents->DeleteSubrange(i, 1);
      }
    }
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
