/*
 * Binds each store command class to its case in the PlayerCommand envelope, so the registry can
 * find a command by that case. A registration names the class, the case, the accessor that reads
 * the command's message from the envelope, and optional traits. The traits sort the commands into
 * three groups: urgent and server only, urgent alone, and neither. StoreCommandsTest holds the
 * full list with both marks.
 */
#include "features/store/StoreCommands.h"

#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/ActivateTrustedSubscriptionCommand.h"
#include "features/store/ApplyTrustedPromotionCodeCommand.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/ForgetPromotionClaimCommand.h"
#include "features/store/PurchaseIntentCommands.h"
#include "features/store/RetireLapsedSubscriptionsCommand.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/piggybank/PiggyBankCommands.h"
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"
#include "features/store/shop/PurchaseShopItemCommand.h"
#include "features/store/shop/ShopChestCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

// Adds to the registry it is given and keeps no state of its own, so a separate registry can be
// filled the same way.
void StoreCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // Shared by the four grants and activations below, so that their marks cannot drift apart.
  const PlayerCommandTraits trusted{.Urgent = true, .ServerOnly = true};
  // The case and the accessor must name the same envelope field: in protobuf, a getter for a case
  // that is not set returns an empty default message.
  registry.Register<ActivateSubscriptionCommand>(Envelope::kActivateSubscriptionCommand,
                                                 &Envelope::activate_subscription_command, trusted);
  registry.Register<ActivateTrustedSubscriptionCommand>(Envelope::kActivateTrustedSubscriptionCommand,
                                                        &Envelope::activate_trusted_subscription_command, trusted);
  registry.Register<ApplyTrustedPurchaseCommand>(Envelope::kApplyTrustedPurchaseCommand,
                                                 &Envelope::apply_trusted_purchase_command, trusted);
  // The envelope field is called apply_trusted_promotion_command, without the "Code" of the class
  // name.
  registry.Register<ApplyTrustedPromotionCodeCommand>(Envelope::kApplyTrustedPromotionCommand,
                                                      &Envelope::apply_trusted_promotion_command, trusted);
  // Without a traits argument a command is neither urgent nor server only.
  registry.Register<ForgetPromotionClaimCommand>(Envelope::kForgetPromotionClaim, &Envelope::forget_promotion_claim);
  // The intent must be on disk before the store is asked.
  registry.Register<RecordPurchaseIntentCommand>(Envelope::kRecordPurchaseIntent, &Envelope::record_purchase_intent,
                                                 {.Urgent = true});
  // Unlike the recording of an intent, dropping one is not urgent.
  registry.Register<DropPurchaseIntentsCommand>(Envelope::kDropPurchaseIntents, &Envelope::drop_purchase_intents);
  registry.Register<RetireLapsedSubscriptionsCommand>(Envelope::kRetireLapsedSubscriptions,
                                                      &Envelope::retire_lapsed_subscriptions);
  registry.Register<FillPiggyBankCommand>(Envelope::kFillPiggyBank, &Envelope::fill_piggy_bank);
  registry.Register<ResetPiggyBankCommand>(Envelope::kResetPiggyBank, &Envelope::reset_piggy_bank);
  registry.Register<ResetPiggyBankReminderCommand>(Envelope::kResetPiggyBankReminder,
                                                   &Envelope::reset_piggy_bank_reminder);
  registry.Register<ClaimNextProgressiveIapRewardsCommand>(Envelope::kClaimNextProgressiveIapRewards,
                                                           &Envelope::claim_next_progressive_iap_rewards);
  registry.Register<ShopChestCommand>(Envelope::kShopChest, &Envelope::shop_chest);
  registry.Register<PurchaseShopItemCommand>(Envelope::kPurchaseShopItem, &Envelope::purchase_shop_item);
  registry.Register<StartLTOCommand>(Envelope::kStartLto, &Envelope::start_lto);
  // This class and its envelope case differ in name: MarkLTOComplete here is complete_lto in the
  // message.
  registry.Register<MarkLTOCompleteCommand>(Envelope::kCompleteLto, &Envelope::complete_lto);
  registry.Register<MarkLTOEtidPurchasedCommand>(Envelope::kMarkLtoEtidPurchased, &Envelope::mark_lto_etid_purchased);
}

}  // namespace Vevidu::Game
