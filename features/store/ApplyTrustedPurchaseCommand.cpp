/*
 * Packs one completed store sale into a player command and, when that command runs, applies the
 * sale to the player record. The checks come first, so an error answer leaves the record as it
 * was. A transaction already in the record takes a short path that grants nothing. Otherwise the
 * goods, the offers' own records, the applied mark and the removal of the intent follow one
 * another in a single call that never suspends.
 */
#include "features/store/ApplyTrustedPurchaseCommand.h"

#include <stdexcept>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/store/StoreTransactions.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/piggybank/PiggyBankCommands.h"
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"
#include "features/store/shop/SkipItsOfferSale.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {

// A null `overrideGrants` and an empty list give the same command, since grants are only ever
// appended. They are copied into the message, so the caller's list need not outlive this call.
game::PlayerCommand ApplyTrustedPurchaseCommand::Create(std::int32_t entityTemplate, bool logGrants,
                                                        const std::vector<game::Grant>* overrideGrants,
                                                        const std::string& transactionId, std::int32_t offerEtid) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_apply_trusted_purchase_command();
  command.set_entity_template_id(entityTemplate);
  command.set_log_grants(logGrants);
  if (overrideGrants != nullptr) {
    for (const auto& grant : *overrideGrants) *command.add_override_grants() = grant;
  }
  command.set_transaction_id(transactionId);
  command.set_offer_entity_template_id(offerEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ApplyTrustedPurchaseCommand::ExecuteCommand(
    const game::ApplyTrustedPurchaseCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // Nothing here waits, so each answer is wrapped in a task that is already complete.
  auto done = [](game::PlayerCommandResult result) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  };
  auto& log = Engine::Logger::Get("Vevidu.Game.ApplyTrustedPurchaseCommand");
  const std::int32_t id = command.entity_template_id();
  log.Info("Apply a trusted purchase for player " + std::to_string(id));
  const game::EntityTemplate* et = player.GetEntityTemplateById(id);
  if (et == nullptr)
    return done(game::PlayerCommandResultError("Failed to find a purchase to apply " + std::to_string(id)));
  if (!et->components().has_iap()) {
    return done(game::PlayerCommandResultError("Provided ET had no IAP " + std::to_string(id)));
  }
  game::Player& record = player.Record();
  // This has to come before any grant, as it is what makes a second delivery harmless. The intent
  // is still removed, or a repeat would leave it in the record.
  if (StoreTransactions::IsApplied(record, command.transaction_id())) {
    log.Warn("Transaction " + command.transaction_id() + " was already applied; nothing granted");
    StoreTransactions::RemoveIntent(record, id);
    return done(game::PlayerCommandResultOK());
  }
  std::vector<game::Grant> grants(et->components().iap().grants().begin(), et->components().iap().grants().end());
  // Override grants are added to the template's own and do not replace them: a pack of 500 coins
  // with an override of 40 gems gives both.
  grants.insert(grants.end(), command.override_grants().begin(), command.override_grants().end());
  GrantManager* grantManager = GrantManager::Installed();
  if (grantManager == nullptr) throw std::logic_error("No grant manager to grant a purchase with");
  // The time is the command's own, and the goods and the offers settled below share it.
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  // Without logging the grants carry no reason, which reads as Unknown.
  grantManager->ProcessGrants(grants, player, t,
                              GrantContext(command.log_grants() ? GrantContextType::IAP : GrantContextType::Unknown));
  player.TrackPurchase(*et);
  // The piggy bank is emptied, the progressive offer's paid step passed and
  // the offer bought from (a limited-time one, the skip-its offer) marked, in
  // the same command and save as the goods, so a crash between the two can
  // never leave a bank, a step or a once-only offer that sells twice.
  ResetPiggyBankCommand::SettleSale(player, id);
  SkipItsOfferSale::SettleSale(player, id);
  ClaimNextProgressiveIapRewardsCommand::SettleSale(player, id, t);
  MarkLTOCompleteCommand::SettleSale(player, command.offer_entity_template_id(), id, t);
  // Reached only when the grants and settlements above have returned; an exception from one of
  // them leaves the transaction unmarked.
  StoreTransactions::MarkApplied(record, command.transaction_id());
  StoreTransactions::RemoveIntent(record, id);
  game::RaiseConsumablePurchasedModelEvent(player, id);
  return done(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
