/*
 * Executes the commands that fill the piggy bank, empty it and set its next purchase reminder, and
 * settles a sale of the bank's product. The bank is the piggy_bank_state of the player's record,
 * and the state's etid leads to the component with its rules. Filling and clearing raise an event
 * after the record has changed; the reminder only writes a time. SettleSale works directly on the
 * given player and also moves the tier on, which a plain reset does not.
 */
#include "features/store/piggybank/PiggyBankCommands.h"

#include "common/hub/GameTime.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/shop/PiggyBankComponent.h"
#include "schema/game/shop/PiggyBankState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.PiggyBankCommands"); }

Engine::Task<game::PlayerCommandResult> Ok() {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

// An etid without a template gives the default component, whose fields are unset, so callers need
// no null check; SettleSale then sees an iap_etid of 0 and stops.
const game::PiggyBankComponent& ComponentOf(Player& player, std::int32_t etid) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  return et != nullptr ? et->components().piggy_bank() : game::PiggyBankComponent::default_instance();
}

void Clear(Player& player) {
  // The state goes before the event is raised, so a listener that reads the record finds the bank
  // already gone. It also makes has_piggy_bank_state false, which SettleSale checks first.
  player.Record().clear_piggy_bank_state();
  game::ModelEvent event;
  event.mutable_piggy_bank_reset();
  player.RaiseEvent(std::move(event));
}

}  // namespace

game::PlayerCommand FillPiggyBankCommand::Create(std::int32_t amount) {
  game::PlayerCommand envelope;
  envelope.mutable_fill_piggy_bank()->set_amount(amount);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> FillPiggyBankCommand::ExecuteCommand(const game::FillPiggyBankCommand& command,
                                                                             Player& player, const game::PlayerCommand&,
                                                                             const game::PlayerCommandBatch&,
                                                                             PlayerCommandExecutionContext&) {
  Log().Info("Executing FillPiggyBank command.");
  // The etid is taken before the state is opened for writing; mutable_piggy_bank_state creates the
  // state if the record has none.
  const std::int32_t etid = PiggyBankManager().GetState(&player).etid();
  game::FillPiggyBank(*player.Record().mutable_piggy_bank_state(), ComponentOf(player, etid), command.amount());
  game::ModelEvent event;
  event.mutable_piggy_bank_filled();
  player.RaiseEvent(std::move(event));
  return Ok();
}

game::PlayerCommand ResetPiggyBankCommand::Create() {
  game::PlayerCommand envelope;
  // No field is set, but the mutable call is what makes the envelope carry this command.
  envelope.mutable_reset_piggy_bank();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ResetPiggyBankCommand::ExecuteCommand(const game::ResetPiggyBankCommand&,
                                                                              Player& player,
                                                                              const game::PlayerCommand&,
                                                                              const game::PlayerCommandBatch&,
                                                                              PlayerCommandExecutionContext&) {
  Log().Info("Executing ResetPiggyBank command.");
  Clear(player);
  return Ok();
}

// Acts only when the product sold belongs to the current bank. Clear removes the state, so a
// second call straight after returns at the first check and the tier moves once.
void ResetPiggyBankCommand::SettleSale(Player& player, std::int32_t productEtid) {
  if (!player.Record().has_piggy_bank_state()) return;
  const game::PiggyBankComponent& bank = ComponentOf(player, player.Record().piggy_bank_state().etid());
  // The zero check keeps a bank without a product from matching a product id of 0.
  if (bank.iap_etid() == 0 || bank.iap_etid() != productEtid) return;
  Log().Info("Settling a piggy bank sale.");
  // The remainder takes the last tier back to the first: if TierCount were 3, 0 would go to 1, 1
  // to 2 and 2 to 0.
  const std::int32_t tier = (player.GetCounterValue(PiggyBankManager::TierCounter) + 1) % PiggyBankManager::TierCount;
  player.SetCounter(PiggyBankManager::TierCounter, tier);
  Clear(player);
}

game::PlayerCommand ResetPiggyBankReminderCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_reset_piggy_bank_reminder();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ResetPiggyBankReminderCommand::ExecuteCommand(
    const game::ResetPiggyBankReminderCommand&, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Log().Info("Executing ResetPiggyBankReminder command.");
  // The next reminder is worked out from the current game time and this bank's component, and
  // replaces the stored one.
  const std::int32_t etid = PiggyBankManager().GetState(&player).etid();
  *player.Record().mutable_piggy_bank_state()->mutable_next_purchase_reminder_at() =
      game::GetNextPiggyBankReminderAt(ComponentOf(player, etid), game::ToTimestamp(GameTime::Now()));
  return Ok();
}

}  // namespace Vevidu::Game
