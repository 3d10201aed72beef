/*
 * Gives each kind of model event typed helpers, so that callers need not know its oneof case or
 * which field serves as its subject. Subscribe and unsubscribe helpers pass a fixed case to the
 * registry; raise helpers build an event and queue it, which calls no subscriber yet. Resource
 * changes, currency conversions and processed commands carry a subject and can be followed by it;
 * the other events raised here leave it empty and reach case subscribers only.
 * FileCommandProcessedModelEvent skips the queue and writes straight into a command result.
 */
#include "schema/game/events/ModelEvents.h"

#include <string>

#include "game/commands/commands.pb.h"
#include "schema/game/templates/OneofCaseName.h"

namespace game {

std::string ModelEventTypeCaseName(ModelEvent::ModelEventTypeCase eventCase) {
  // The oneof is looked up by its schema name and dereferenced at once, so the text must match the
  // proto definition. For kResourceChanged the result is "ResourceChanged".
  return OneofCaseName(*ModelEvent::descriptor()->FindOneofByName("ModelEventType"), eventCase);
}

void SubscribeResourceChangedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // Without a subject the callback gets changes of every resource; it can tell them apart by the
  // payload or the event's subject.
  player.Subscribe(ModelEvent::kResourceChanged, std::move(callback));
}

void UnsubscribeResourceChangedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  // Needs a callback equal to the subscribed one, meaning the same object and method, so callers
  // must be able to build it again.
  player.Unsubscribe(ModelEvent::kResourceChanged, callback);
}

void SubscribeResourceChangedModelEvent(ModelEventRegistry& player, std::string_view resourceId,
                                        ModelEventCallback callback) {
  // The id is compared with the subject set by RaiseResourceChangedModelEvent, and must match in
  // full: 105191 does not cover 1051910.
  player.Subscribe(ModelEvent::kResourceChanged, resourceId, std::move(callback));
}

void UnsubscribeResourceChangedModelEvent(ModelEventRegistry& player, std::string_view resourceId,
                                          const ModelEventCallback& callback) {
  // Takes the same id as the subscription did. A case-wide subscription of the same callback
  // stays.
  player.Unsubscribe(ModelEvent::kResourceChanged, resourceId, callback);
}

void SubscribeCommandProcessedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kCommandProcessed, std::move(callback));
}

void UnsubscribeCommandProcessedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kCommandProcessed, callback);
}

void SubscribeCommandProcessedModelEvent(ModelEventRegistry& player, std::string_view subject,
                                         ModelEventCallback callback) {
  // The subject of this event is the command's type, such as "PlayerCommand". The command id is
  // only in the payload, so it cannot be used to subscribe.
  player.Subscribe(ModelEvent::kCommandProcessed, subject, std::move(callback));
}

void UnsubscribeCommandProcessedModelEvent(ModelEventRegistry& player, std::string_view subject,
                                           const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kCommandProcessed, subject, callback);
}

void SubscribeResourceConvertedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // The helpers say resource, but the oneof case behind them is kCurrencyConverted; both names
  // mean the same event.
  player.Subscribe(ModelEvent::kCurrencyConverted, std::move(callback));
}

void UnsubscribeResourceConvertedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kCurrencyConverted, callback);
}

void SubscribeResourceConvertedModelEvent(ModelEventRegistry& player, std::string_view currencyDesiredEtid,
                                          ModelEventCallback callback) {
  // Matches on the desired currency. The currency to use is not part of the subject, so following
  // that one takes a case-wide subscription and a look at the payload.
  player.Subscribe(ModelEvent::kCurrencyConverted, currencyDesiredEtid, std::move(callback));
}

void UnsubscribeResourceConvertedModelEvent(ModelEventRegistry& player, std::string_view currencyDesiredEtid,
                                            const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kCurrencyConverted, currencyDesiredEtid, callback);
}

void RaiseResourceChangedModelEvent(ModelEventRegistry& player, std::string_view entityTemplateId,
                                    std::int32_t amountChange) {
  // The amount is signed and taken as it is: -30 stays -30, and a change of 0 is queued as well.
  ModelEvent event;
  ResourceChangedModelEvent payload;
  payload.set_resource_changed(std::string(entityTemplateId));
  payload.set_amount_changed(amountChange);
  // The id is stored twice: in the payload for readers, and here for the registry, which skips
  // subscribers by resource id when the subject is empty.
  event.set_subject(std::string(entityTemplateId));
  *event.mutable_resource_changed() = std::move(payload);
  // The event now waits in the queue until OnPostCommandExecute moves it into the command's
  // result; raised outside a command, it is lost when the next one starts.
  player.RaiseEvent(std::move(event));
}

namespace {

// Written into the texts the event may have already: an event in kept memory takes no more.
void FillCommandProcessed(ModelEvent& event, std::string_view commandId, std::string_view commandType) {
  // Asking for the mutable payload also selects the oneof case, and creates the payload if the
  // event has none. One that was put in beforehand is kept and only its command id is overwritten.
  event.mutable_command_processed()->mutable_command_id()->assign(commandId);
  // The type, not the id, becomes the subject, so subscribers can follow one type of command.
  event.mutable_subject()->assign(commandType);
}

}  // namespace

void RaiseCommandProcessedModelEvent(ModelEventRegistry& player, std::string_view commandId,
                                     std::string_view commandType) {
  ModelEvent event;
  FillCommandProcessed(event, commandId, commandType);
  // raised_by_command is still empty here; the registry fills it in with the rest of the queue.
  player.RaiseEvent(std::move(event));
}

void FileCommandProcessedModelEvent(PlayerCommandResult& result, std::string_view commandId,
                                    std::string_view commandType, std::unique_ptr<CommandProcessedModelEvent> room) {
  // Added at the end of the result at once, so this has to run after OnPostCommandExecute if the
  // event is to follow the command's own events.
  ModelEvent& event = *result.add_model_events();
  // The event takes ownership, and release keeps the unique_ptr from deleting the payload as well.
  // This must come before the fill: setting a payload replaces the current one, and a command id
  // written earlier would be lost. With no room given, the fill creates the payload itself.
  if (room != nullptr) event.set_allocated_command_processed(room.release());
  FillCommandProcessed(event, commandId, commandType);
  // The registry stamps only what passes through its queue, so this event has to be stamped by
  // hand to equal a raised one.
  event.mutable_raised_by_command()->assign(commandId);
}

void RaiseResourceConvertedModelEvent(ModelEventRegistry& player, std::string_view currencyDesiredEtid,
                                      std::int32_t amount, std::string_view currencyToUseEtid,
                                      std::int32_t currencyToUseAmount) {
  ModelEvent event;
  // Subscribers by currency are matched against this copy of the desired id, so it has to stay
  // equal to the one in the payload.
  event.set_subject(std::string(currencyDesiredEtid));
  auto* payload = event.mutable_currency_converted();
  payload->set_currency_desired_etid(std::string(currencyDesiredEtid));
  // Neither amount is checked or compared with the other; both reach subscribers exactly as given.
  payload->set_currency_desired_amount(amount);
  payload->set_currency_to_use_etid(std::string(currencyToUseEtid));
  payload->set_currency_to_use_amount(currencyToUseAmount);
  player.RaiseEvent(std::move(event));
}

void SubscribeAchievementScoredModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // Case-wide only: RaiseAchievementScoredModelEvent sets no subject, so a callback interested in
  // one achievement compares the payload's id itself.
  player.Subscribe(ModelEvent::kAchievementScored, std::move(callback));
}

void UnsubscribeAchievementScoredModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kAchievementScored, callback);
}

void SubscribeAchievementTierClaimedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kAchievementTierClaimed, std::move(callback));
}

void UnsubscribeAchievementTierClaimedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kAchievementTierClaimed, callback);
}

void SubscribeGroupAchievementActivatedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // The raised event has an empty payload, so the callback learns that an activation happened but
  // not for which group.
  player.Subscribe(ModelEvent::kGroupAchievementActivated, std::move(callback));
}

void UnsubscribeGroupAchievementActivatedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kGroupAchievementActivated, callback);
}

void SubscribeGroupAchievementClearedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kGroupAchievementCleared, std::move(callback));
}

void UnsubscribeGroupAchievementClearedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kGroupAchievementCleared, callback);
}

void SubscribeAchievementScoreResetModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kAchievementScoreReset, std::move(callback));
}

void UnsubscribeAchievementScoreResetModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kAchievementScoreReset, callback);
}

void SubscribeClaimedNextProgressiveIapRewardsModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // The payload is raised without any field set, so the case itself is the whole message.
  player.Subscribe(ModelEvent::kClaimedNextProgressiveIapRewards, std::move(callback));
}

void UnsubscribeClaimedNextProgressiveIapRewardsModelEvent(ModelEventRegistry& player,
                                                           const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kClaimedNextProgressiveIapRewards, callback);
}

void SubscribePrizeWheelRewardGrantedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kPrizeWheelRewardGranted, std::move(callback));
}

void UnsubscribePrizeWheelRewardGrantedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kPrizeWheelRewardGranted, callback);
}

void SubscribeDuelJourneyBossDefeatedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // The boss is not the subject; a callback that waits for one boss reads boss_id, and hard_mode
  // if the difficulty matters.
  player.Subscribe(ModelEvent::kDuelJourneyBossDefeated, std::move(callback));
}

void UnsubscribeDuelJourneyBossDefeatedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kDuelJourneyBossDefeated, callback);
}

void SubscribeMarkLTOCompleteModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // The helper's name and the case differ slightly in wording: MarkLTOComplete here is
  // kMarkLtoCompleted in the schema.
  player.Subscribe(ModelEvent::kMarkLtoCompleted, std::move(callback));
}

void UnsubscribeMarkLTOCompleteModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kMarkLtoCompleted, callback);
}

void SubscribeStartLTOModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kStartLto, std::move(callback));
}

void UnsubscribeStartLTOModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kStartLto, callback);
}

void SubscribePiggyBankFilledModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kPiggyBankFilled, std::move(callback));
}

void UnsubscribePiggyBankFilledModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kPiggyBankFilled, callback);
}

void SubscribePiggyBankResetModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kPiggyBankReset, std::move(callback));
}

void UnsubscribePiggyBankResetModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kPiggyBankReset, callback);
}

void SubscribeAchievementGroupRewardClaimedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  // Listens to kAchievementGroupClaimed; the word Reward appears in the helper's name only.
  player.Subscribe(ModelEvent::kAchievementGroupClaimed, std::move(callback));
}

void UnsubscribeAchievementGroupRewardClaimedModelEvent(ModelEventRegistry& player,
                                                        const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kAchievementGroupClaimed, callback);
}

void SubscribeRaceModeRewardsClaimedModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kRaceModeRewardsClaimed, std::move(callback));
}

void UnsubscribeRaceModeRewardsClaimedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kRaceModeRewardsClaimed, callback);
}

void SubscribeLevelUpModelEvent(ModelEventRegistry& player, ModelEventCallback callback) {
  player.Subscribe(ModelEvent::kLevelUp, std::move(callback));
}

void UnsubscribeLevelUpModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback) {
  player.Unsubscribe(ModelEvent::kLevelUp, callback);
}

void RaiseLevelUpModelEvent(ModelEventRegistry& player, std::int32_t levelUpConfigEtid) {
  ModelEvent event;
  // Asking for the mutable payload selects the case even when the id is 0, so such an event is
  // still delivered as a level-up.
  event.mutable_level_up()->set_level_config_etid(levelUpConfigEtid);
  player.RaiseEvent(std::move(event));
}

void RaiseAchievementScoredModelEvent(ModelEventRegistry& player, std::int32_t achievementId) {
  ModelEvent event;
  // The id goes into the payload as a number and is not copied to the subject.
  event.mutable_achievement_scored()->set_entity_template_id(achievementId);
  player.RaiseEvent(std::move(event));
}

void RaiseGroupAchievementActivatedModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  // The returned payload is ignored on purpose: the call itself selects the oneof case. Without it
  // the event would have no case and reach no subscriber of kGroupAchievementActivated. The other
  // raise helpers without payload values depend on the same effect.
  event.mutable_group_achievement_activated();
  player.RaiseEvent(std::move(event));
}

void RaiseGroupAchievementClearedModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_group_achievement_cleared();
  player.RaiseEvent(std::move(event));
}

void RaiseAchievementScoreResetModelEvent(ModelEventRegistry& player, std::int32_t achievementId) {
  ModelEvent event;
  // The field is achievement_etid here but entity_template_id in the scored event, so one callback
  // cannot read both payloads alike.
  event.mutable_achievement_score_reset()->set_achievement_etid(achievementId);
  player.RaiseEvent(std::move(event));
}

void RaiseClaimedNextProgressiveIapRewardsModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_claimed_next_progressive_iap_rewards();
  player.RaiseEvent(std::move(event));
}

void RaiseMarkLTOCompleteModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_mark_lto_completed();
  player.RaiseEvent(std::move(event));
}

void RaiseStartLTOModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_start_lto();
  player.RaiseEvent(std::move(event));
}

void RaiseConsumablePurchasedModelEvent(ModelEventRegistry& player, std::int32_t itemId) {
  ModelEvent event;
  // Purchases of different items share one case and have no subject, so the item id has to be read
  // from the payload.
  event.mutable_consumable_purchased()->set_entity_template_id(itemId);
  player.RaiseEvent(std::move(event));
}

void RaisePiggyBankFilledModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_piggy_bank_filled();
  player.RaiseEvent(std::move(event));
}

void RaisePiggyBankResetModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_piggy_bank_reset();
  player.RaiseEvent(std::move(event));
}

void RaiseRaceModeRewardsClaimedModelEvent(ModelEventRegistry& player) {
  ModelEvent event;
  event.mutable_race_mode_rewards_claimed();
  player.RaiseEvent(std::move(event));
}

void RaiseDuelJourneyBossDefeatedModelEvent(ModelEventRegistry& player, std::string_view bossId, bool hardMode,
                                            std::string_view bossName) {
  ModelEvent event;
  auto* payload = event.mutable_duel_journey_boss_defeated();
  // Both texts are copied into the event, so the caller's views need to stay valid only during
  // this call, although the event is read much later.
  payload->set_boss_id(std::string(bossId));
  payload->set_hard_mode(hardMode);
  payload->set_boss_name(std::string(bossName));
  player.RaiseEvent(std::move(event));
}

void SubscribeConsumablePurchasedModelEvent(ModelEventRegistry* player, ModelEventCallback callback) {
  // Takes a pointer, unlike the helpers above: with a null registry nothing is subscribed and the
  // caller is not told.
  if (player != nullptr) player->Subscribe(ModelEvent::kConsumablePurchased, std::move(callback));
}

void UnsubscribeConsumablePurchasedModelEvent(ModelEventRegistry* player, const ModelEventCallback& callback) {
  // Accepts null too, so teardown code can call it even if the matching subscribe had no registry
  // to work with.
  if (player != nullptr) player->Unsubscribe(ModelEvent::kConsumablePurchased, callback);
}

}  // namespace game
