/*
 * Puts typed functions in front of a player's event registry, so that a caller picks the kind of
 * event by picking a function and passes plain values instead of building a ModelEvent. The
 * registry comes in with each call and nothing is kept here, so the queue and the subscriptions
 * live in that object. The raises that carry a list are templates with their bodies here: they
 * fill the payload, copy the list and hand the finished envelope to RaiseEvent, which queues it
 * for a later delivery to the listeners.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/events/events_model.pb.h"
#include "schema/game/events/ModelEventRegistry.h"

// The static members of the model-event payload classes: subscribe and
// unsubscribe on a player's registry for the payload's case (and, for the
// first three, by subject), and raise one event into the player's queue.
// Every raise builds a new envelope whose `raised_by_command` stays empty
// until its command ends.
namespace game {

using Vevidu::Game::ModelEventCallback;
using Vevidu::Game::ModelEventRegistry;

// The case's name as logs and content know it ("ResourceChanged", "None").
std::string ModelEventTypeCaseName(ModelEvent::ModelEventTypeCase eventCase);

namespace Detail {
// Appends a copy of every grant or item of `from` to `to`, in order.
template <class Field, class Range>
void CopyAll(Field* to, const Range& from) {
  // Add() appends a blank element and the assignment fills it, so what `to` already holds stays in
  // front. `from` must not be the field `to` points at, because Add() would change the list while
  // the loop walks it.
  for (const auto& element : from) *to->Add() = element;
}
}  // namespace Detail

// ResourceChanged: subject is the resource's template id as decimal text.
void SubscribeResourceChangedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void SubscribeResourceChangedModelEvent(ModelEventRegistry& player, std::string_view resourceId,
                                        ModelEventCallback callback);
void UnsubscribeResourceChangedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void UnsubscribeResourceChangedModelEvent(ModelEventRegistry& player, std::string_view resourceId,
                                          const ModelEventCallback& callback);
// The id goes into the envelope twice, as the subject and in the payload, so a listener by case
// can still tell which resource moved. The amount is a signed change: the test raises -30 for
// "105191".
void RaiseResourceChangedModelEvent(ModelEventRegistry& player, std::string_view entityTemplateId,
                                    std::int32_t amountChange);

// CommandProcessed: subject is the envelope's type name, "PlayerCommand".
void SubscribeCommandProcessedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void SubscribeCommandProcessedModelEvent(ModelEventRegistry& player, std::string_view subject,
                                         ModelEventCallback callback);
void UnsubscribeCommandProcessedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void UnsubscribeCommandProcessedModelEvent(ModelEventRegistry& player, std::string_view subject,
                                           const ModelEventCallback& callback);
// Both texts are string views, so swapping them still compiles. The id comes first and lands in
// the payload, the type comes second and becomes the subject: "id-1" and "PlayerCommand" give
// command_id "id-1" and subject "PlayerCommand".
void RaiseCommandProcessedModelEvent(ModelEventRegistry& player, std::string_view commandId,
                                     std::string_view commandType);
// The same event, its command ended: appended to the command's result,
// stamped with the command's id, without going through the queue. A given
// `room` (a payload of an earlier such event) becomes the event's payload.
void FileCommandProcessedModelEvent(PlayerCommandResult& result, std::string_view commandId,
                                    std::string_view commandType,
                                    std::unique_ptr<CommandProcessedModelEvent> room = nullptr);

// CurrencyConverted: subject is the bought resource's template id as text.
void SubscribeResourceConvertedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
// Listens for what was bought, not for what was paid with: an exchange of 50 of "105192" for 5 of
// "105191" has the subject "105191".
void SubscribeResourceConvertedModelEvent(ModelEventRegistry& player, std::string_view currencyDesiredEtid,
                                          ModelEventCallback callback);
void UnsubscribeResourceConvertedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void UnsubscribeResourceConvertedModelEvent(ModelEventRegistry& player, std::string_view currencyDesiredEtid,
                                            const ModelEventCallback& callback);
// The bought side comes first, then the paying side, each as id and amount. The event's case is
// kCurrencyConverted, although the functions say ResourceConverted, so its case name reads
// "CurrencyConverted".
void RaiseResourceConvertedModelEvent(ModelEventRegistry& player, std::string_view currencyDesiredEtid,
                                      std::int32_t amount, std::string_view currencyToUseEtid,
                                      std::int32_t currencyToUseAmount);

// The rest carry no subject, so only subscriptions by case receive them.
void SubscribeLevelUpModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeLevelUpModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
// The id is a number here, not text. An id of 0 still makes a level-up event: the payload is then
// empty on the wire ("4A 00"), but its presence sets the case.
void RaiseLevelUpModelEvent(ModelEventRegistry& player, std::int32_t levelUpConfigEtid);

void SubscribeAchievementScoredModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeAchievementScoredModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaiseAchievementScoredModelEvent(ModelEventRegistry& player, std::int32_t achievementId);

void SubscribeAchievementTierClaimedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeAchievementTierClaimedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
template <class Grants>
void RaiseAchievementTierClaimedModelEvent(ModelEventRegistry& player, std::int32_t achievementId,
                                           const Grants& grants) {
  ModelEvent event;
  // Asking for the mutable payload is what selects the envelope's case, so the event has its kind
  // even when the id is 0 and the list is empty.
  auto* payload = event.mutable_achievement_tier_claimed();
  payload->set_entity_template_id(achievementId);
  // Copies, so the event keeps its rewards while it waits in the queue, even if the caller changes
  // or clears its list right after the raise.
  Detail::CopyAll(payload->mutable_rewards(), grants);
  // Hands the envelope over instead of copying the rewards again. `payload` points into `event`,
  // so neither may be used after this.
  player.RaiseEvent(std::move(event));
}

void SubscribeGroupAchievementActivatedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeGroupAchievementActivatedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaiseGroupAchievementActivatedModelEvent(ModelEventRegistry& player);

void SubscribeGroupAchievementClearedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeGroupAchievementClearedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaiseGroupAchievementClearedModelEvent(ModelEventRegistry& player);

void SubscribeAchievementScoreResetModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeAchievementScoreResetModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
// With no subject on the envelope, a listener that cares about one achievement has to compare the
// id in the payload itself.
void RaiseAchievementScoreResetModelEvent(ModelEventRegistry& player, std::int32_t achievementId);

void SubscribeClaimedNextProgressiveIapRewardsModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeClaimedNextProgressiveIapRewardsModelEvent(ModelEventRegistry& player,
                                                           const ModelEventCallback& callback);
void RaiseClaimedNextProgressiveIapRewardsModelEvent(ModelEventRegistry& player);

void SubscribePrizeWheelRewardGrantedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribePrizeWheelRewardGrantedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
template <class Items>
void RaisePrizeWheelRewardGrantedModelEvent(ModelEventRegistry& player, std::int32_t prizeIndex, const Items& prizes) {
  ModelEvent event;
  auto* payload = event.mutable_prize_wheel_reward_granted();
  payload->set_prize_index(prizeIndex);
  // One event carries all the prizes together, in the caller's order; an empty range still raises
  // an event, with an empty list.
  Detail::CopyAll(payload->mutable_prizes(), prizes);
  player.RaiseEvent(std::move(event));
}

void SubscribeDuelJourneyBossDefeatedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeDuelJourneyBossDefeatedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
// The boss id does not become the subject, so a listener interested in one boss subscribes by case
// and looks at the payload. Hard mode is a flag on the event, not a separate kind.
void RaiseDuelJourneyBossDefeatedModelEvent(ModelEventRegistry& player, std::string_view bossId, bool hardMode,
                                            std::string_view bossName);

void SubscribeMarkLTOCompleteModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeMarkLTOCompleteModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaiseMarkLTOCompleteModelEvent(ModelEventRegistry& player);

void SubscribeStartLTOModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeStartLTOModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
// Nothing but the case travels: the payload is empty and the event encodes as "C2 06 00", a
// two-byte tag and a length of 0.
void RaiseStartLTOModelEvent(ModelEventRegistry& player);

// Unlike the others these accept a missing player and then do nothing.
void SubscribeConsumablePurchasedModelEvent(ModelEventRegistry* player, ModelEventCallback callback);
void UnsubscribeConsumablePurchasedModelEvent(ModelEventRegistry* player, const ModelEventCallback& callback);
// Takes a reference, unlike the two above, so raising needs an existing player: a caller that
// holds a pointer must check it first.
void RaiseConsumablePurchasedModelEvent(ModelEventRegistry& player, std::int32_t itemId);

void SubscribePiggyBankFilledModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribePiggyBankFilledModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaisePiggyBankFilledModelEvent(ModelEventRegistry& player);

void SubscribePiggyBankResetModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribePiggyBankResetModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaisePiggyBankResetModelEvent(ModelEventRegistry& player);

void SubscribeAchievementGroupRewardClaimedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeAchievementGroupRewardClaimedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
template <class Grants>
void RaiseAchievementGroupRewardClaimedModelEvent(ModelEventRegistry& player, std::int32_t groupId,
                                                  const Grants& grants) {
  ModelEvent event;
  auto* payload = event.mutable_achievement_group_claimed();
  // entity_template_id holds the group's id here, while in the tier event the field of the same
  // name holds an achievement's id. A listener for both must look at the case before it reads the
  // number.
  payload->set_entity_template_id(groupId);
  Detail::CopyAll(payload->mutable_rewards(), grants);
  player.RaiseEvent(std::move(event));
}

void SubscribeRaceModeRewardsClaimedModelEvent(ModelEventRegistry& player, ModelEventCallback callback);
void UnsubscribeRaceModeRewardsClaimedModelEvent(ModelEventRegistry& player, const ModelEventCallback& callback);
void RaiseRaceModeRewardsClaimedModelEvent(ModelEventRegistry& player);

}  // namespace game
