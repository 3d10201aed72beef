/*
 * Runs the card form of the daily bonus on a state that the caller owns. IsUpdateRequired tells
 * when a new deal is due, Init and Update both make it through Deal, and ClaimReward pays from the
 * stored cards and marks them claimed. The claim queries read those same marks, while the dates
 * come from the claim policy. The object itself holds nothing but a reference to its tuning, which
 * must outlive it.
 */
#include "features/rewards/dailybonus/RandomCardsDailyBonus.h"

#include <google/protobuf/util/json_util.h>

#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/grants/LootTableManager.h"
#include "engine/core/Logger.h"
#include "features/rewards/dailybonus/DailyBonusPayout.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/progression/DailyBonusState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

using Common::DateTime;
using Common::TimeSpan;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RandomCardsDailyBonus"); }

// A deal with no card to give would leave the player nothing to claim: a content fault.
const game::Grant& FirstResourceGrant(const std::optional<LootTableResult>& roll, std::int32_t lootTable) {
  // An absent roll and a roll without grants are treated alike. The reference returned points into
  // the roll, which Deal passes as a temporary, so the result has to be copied within the same
  // statement, as Deal does.
  if (!roll.has_value() || roll->ResourceGrants.empty()) {
    throw std::runtime_error("Daily bonus loot table " + std::to_string(lootTable) + " gave no resource grant");
  }
  // Further grants of the same roll are ignored, since a card shows one reward.
  return roll->ResourceGrants.front();
}

DateTime TodaysClaimDate(const IDailyBonusClaimPolicy* policy, const game::EntityTemplate& et, Player& player,
                         DateTime currentTime) {
  // A missing policy is an error here because a deal cannot be dated without it. The countdown and
  // the notifications treat the same case as nothing to do.
  if (policy == nullptr)
    throw std::runtime_error("Daily bonus " + std::to_string(et.entity_template_id()) + " has no claim policy");
  return policy->TodaysClaimDate(et, player, currentTime);
}

// For log messages. The conversion's status is dropped, because a failed dump should not disturb
// the claim that is being reported.
std::string Diagnostic(const game::DailyBonusState& state) {
  std::string json;
  (void)google::protobuf::util::MessageToJsonString(state, &json);
  return json;
}

}  // namespace

// Everything that can throw for want of a grant or a policy runs before DealRandomCards is called,
// so such a failure leaves the old state untouched.
void RandomCardsDailyBonus::Deal(const game::EntityTemplate& et, Player& player, State& state,
                                 const Policy* claimPolicy, DateTime currentTime) const {
  const std::int32_t table = tuning_.loot_table_entity_template_id();
  // Rolled to show the cards; the claims grant what they show.
  LootTableManager loot = player.Loot().ForDisplay();
  const game::Grant first = FirstResourceGrant(loot.Process(table, nullptr), table);
  // This roll is handed the first card's grant, so the two must stay in this order.
  const game::Grant second = FirstResourceGrant(loot.Process(table, first), table);
  std::vector<game::Grant> missed;
  // The two claimable cards come out of the count: a count of 5 asks for 3 missed cards, and a
  // count of 2 or less asks for none. If the fill gives nothing, the deal still stands with its
  // two cards, whereas a failed roll for either of those throws.
  if (tuning_.card_count() > 2) {
    if (auto fill = loot.Fill(table, tuning_.card_count() - 2, first, &second)) missed = fill->ResourceGrants;
  }
  game::DealRandomCards(state, first, second, missed, TodaysClaimDate(claimPolicy, et, player, currentTime));
}

bool RandomCardsDailyBonus::IsUpdateRequired(const game::EntityTemplate& et, Player& player, const State* state,
                                             const Policy* claimPolicy, DateTime currentTime) const {
  // A missing state and one that holds another kind of bonus both call for a deal.
  if (state == nullptr || !state->has_random_cards()) return true;
  // An unclaimed first card keeps its deal however many days pass, so the player finds the same
  // cards on return. The policy is not consulted until that card has been claimed.
  if (!state->random_cards().first_card_claimed()) return false;
  return game::IsRandomCardsUpdateRequired(*state, TodaysClaimDate(claimPolicy, et, player, currentTime));
}

game::DailyBonusState RandomCardsDailyBonus::Init(const game::EntityTemplate& et, Player& player,
                                                  const Policy* claimPolicy, DateTime currentTime) const {
  State state;
  Deal(et, player, state, claimPolicy, currentTime);
  return state;
}

void RandomCardsDailyBonus::Update(const game::EntityTemplate& et, Player& player, State& state,
                                   const Policy* claimPolicy, DateTime currentTime) const {
  // The same deal as in Init, written over the existing state, so a second card still unclaimed is
  // given up.
  Deal(et, player, state, claimPolicy, currentTime);
}

// Gives the grants paid, or nullopt when there was nothing to claim, in which case the state is
// unchanged. The claimed index does not choose the reward: with the first card unclaimed, picking
// index 3 pays the first card and passes 3 on to be recorded with the claim.
std::optional<std::vector<game::Grant>> RandomCardsDailyBonus::ClaimReward(const game::EntityTemplate&, Player& player,
                                                                           State& state, const Policy*,
                                                                           const game::Grant*, DateTime currentTime,
                                                                           std::int32_t claimedIndex) const {
  if (!state.has_random_cards()) {
    Log().Error("Had no random card state");
    return std::nullopt;
  }
  const auto& cards = state.random_cards();
  // The order alone decides the card: the grant the screen showed is not compared.
  const game::Grant* card = nullptr;
  if (!cards.first_card_claimed() && cards.has_first_card()) {
    card = &cards.first_card();
  } else if (!cards.second_card_claimed() && cards.has_second_card()) {
    card = &cards.second_card();
  }
  // Reached when both cards are claimed, or when an unclaimed one is not stored.
  if (card == nullptr) {
    Log().Error("Failed to claim reward, could not match grant provided " + Diagnostic(state));
    return std::nullopt;
  }
  // Copied because the pointer leads into the state, which the claim below changes.
  const game::Grant paying = *card;
  // Paid before the claim is recorded, so if paying throws, the card is still unclaimed.
  std::vector<game::Grant> paid = PayDailyBonusGrant(paying, player, currentTime, GrantContextType::DailyBonus);
  // The claim's time is the command's, which the streak is measured to.
  game::ClaimRandomCard(state, claimedIndex, currentTime);
  return paid;
}

bool RandomCardsDailyBonus::CanClaimFreeReward(const game::EntityTemplate&, Player&, const State& state, const Policy*,
                                               DateTime) const {
  // No date is checked, in keeping with IsUpdateRequired, which lets an unclaimed first card wait.
  return state.has_random_cards() && !state.random_cards().first_card_claimed();
}

bool RandomCardsDailyBonus::CanClaimAnyReward(const game::EntityTemplate&, Player&, const State& state, const Policy*,
                                              DateTime) const {
  return game::GetNumClaimableRandomCards(state) > 0;
}

std::int32_t RandomCardsDailyBonus::GetNumClaimableRewards(const game::EntityTemplate&, Player&, const State* state,
                                                           const Policy*, DateTime) const {
  return state == nullptr ? 0 : game::GetNumClaimableRandomCards(*state);
}

TimeSpan RandomCardsDailyBonus::TimeRemainingToNextClaim(const game::EntityTemplate& et, Player& player,
                                                         const State& state, const Policy* claimPolicy,
                                                         DateTime currentTime) const {
  // Zero here means that no countdown can be given, not that a card is claimable; the claim
  // queries answer that.
  if (!state.has_state_generation_date() || claimPolicy == nullptr) return TimeSpan::Zero();
  const DateTime next = claimPolicy->NextClaimDate(et, player, currentTime);
  // Never negative: with the next claim at 08:00, a call at 07:30 gives 30 minutes and one at
  // 09:00 gives zero.
  return next < currentTime ? TimeSpan::Zero() : next - currentTime;
}

void RandomCardsDailyBonus::ScheduleNotifications(const game::EntityTemplate& et, Player& player,
                                                  const game::DailyBonusState* state,
                                                  const IDailyBonusClaimPolicy* claimPolicy,
                                                  DateTime currentTime) const {
  if (state == nullptr || !state->has_random_cards() || state->random_cards().first_card_claimed()) return;
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr || claimPolicy == nullptr) return;
  const DateTime next = claimPolicy->NextClaimDate(et, player, currentTime);
  const std::int32_t step = claimPolicy->SecondsBetweenClaims(player);
  // The text is looked up once, so the whole series carries the wording in use when it was
  // scheduled.
  const std::string body = Common::Loc::alize(game::Notifications, NotificationKey);
  for (int k = 0; k < NotificationCount; ++k) {
    // Reminders stand one claim interval apart, beginning at the next claim date. With a step of
    // 86400 seconds, k runs from 0 to 29 and the last falls 29 days after the first.
    notifications->ScheduleLocalNotification(next.AddSeconds(static_cast<double>(k) * step), body, "", "", "", "", "");
  }
}

}  // namespace Vevidu::Game
