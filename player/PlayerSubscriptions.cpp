// The player model's subscription members: which subscription counts as
// active, its trial, and the subscriber reward cycles.
#include "player/Player.h"

#include <string>

#include "common/hub/GameTime.h"
#include "player/rules/BuildConstants.h"
#include "player/rules/GrantManager.h"
#include "schema/game/player/GlobalTuningComponent.h"
#include "schema/game/shop/SubscriberRewardState.h"
#include "schema/game/shop/Subscription.h"
#include "schema/game/shop/SubscriptionState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

// The mutable accessor creates the subscriptions message if the record has none, so
// has_subscriptions() holds afterwards. The lookups below are given the same subscriptionLinks_
// object that is passed here.
void Player::InitSubscriptionState() { game::Init(*record_.mutable_subscriptions(), *this, subscriptionLinks_); }

// Looks in the main subscription group only and returns null when nothing there is active. The ad
// state, the revenue code and the reward cycle length depend on this answer.
const game::Subscription* Player::ActiveSubscription() const {
  // A lapsed subscription pays no rewards and gives no perks.
  return game::GetActiveSubscription(record_.subscriptions(), subscriptionLinks_,
                                     BuildConstants::MainSubscriptionGroupId, GameTime::Now());
}

bool Player::IsSubscriptionActive() const { return ActiveSubscription() != nullptr; }

// Takes the group from the caller, unlike IsSubscriptionActive, which is tied to the main group.
bool Player::HasActiveSubscription(std::string_view groupId) {
  return game::HasActiveSubscription(record_.subscriptions(), subscriptionLinks_, groupId, GameTime::Now());
}

bool Player::IsTrialActive() const {
  const game::Subscription* active = ActiveSubscription();
  if (active == nullptr) return false;
  const game::IAPComponent* configuration = game::Configuration(*active, subscriptionLinks_);
  // Whether the subscription is active was decided by GameTime, but the trial is measured against
  // UTC time. A subscription without a product configuration counts as not in trial, so
  // AreAdsDisabledReason then reports it as subscriber.
  return configuration != nullptr && game::IsTrialActive(*active, *configuration, Common::DateTime::UtcNow());
}

// The event carries the state at the moment of the call, so call this after the subscription data
// has been changed.
void Player::NotifySubscriptionStatusChanged() { subscriptionStatusChanged_.Raise(IsSubscriptionActive()); }

// The record and the reward date are updated before the event is raised, so listeners see the
// finished state. Taking the complimentary status away leaves the reward date as it was.
void Player::SetGratis(bool isGratis, Common::DateTime currentTime) {
  record_.set_gratis_account(isGratis);
  if (isGratis) SetSubscriberRewardClaimableOnDate(currentTime);
  gratisStatusChanged_.Raise(isGratis);
}

// Judges the subscription at asOf instead of the current game time. A complimentary account passes
// the first check without any subscription. Nullopt means that nothing is due.
std::optional<PendingSubscriberGrant> Player::CheckForSubscriberGrants(Common::DateTime asOf) {
  const game::Subscription* running = game::GetActiveSubscription(record_.subscriptions(), subscriptionLinks_,
                                                                  BuildConstants::MainSubscriptionGroupId, asOf);
  if (running == nullptr && !record_.gratis_account()) return std::nullopt;
  const auto due = game::CheckForSubscriberGrants(record_, subscriptionLinks_, BuildConstants::MainSubscriptionGroupId,
                                                  Tuning(), asOf);
  if (!due) return std::nullopt;
  // If the grant list id has no template, the result still carries the cycle count but its list of
  // grants is empty, because GetSubscriberGrants accepts null.
  return PendingSubscriberGrant{due->CycleCount, GetSubscriberGrants(GetEntityTemplateById(due->GrantListEtid))};
}

void Player::ApplySubscriberRewards(std::int32_t cycleCount, Common::DateTime now) {
  game::ApplySubscriberRewards(record_, cycleCount, now, SubscriberRewardCycleSeconds());
}

// Stores the date as given. SetSubscriberRewardClaimableOnDate also passes the cycle length along,
// so the two are not interchangeable.
void Player::SetPreviousSubscriberRewardDate(Common::DateTime toDate) {
  *record_.mutable_subscriber_rewards()->mutable_last_reward_date() = game::ToTimestamp(toDate);
}

void Player::SetSubscriberRewardClaimableOnDate(Common::DateTime claimableDate) {
  game::SetSubscriberRewardClaimableOnDate(record_, claimableDate, SubscriberRewardCycleSeconds());
}

// Without an active subscription the settings are asked for with a null one, as happens for a
// complimentary account that does not subscribe.
std::int32_t Player::SubscriberRewardCycleSeconds() {
  // The length cycles are counted with, so a date moves by what was paid.
  return game::GetSubscriberRewardSettings(Tuning(), ActiveSubscription()).CycleSeconds;
}

const game::SubscriberRewardGrantDetails* Player::GetSubscriberRewardGrantDetails(
    const std::string& subscriptionDetailsKey) {
  return game::GetSubscriberRewardGrantDetails(Tuning(), subscriptionDetailsKey);
}

// Null when nothing is active. The frequency and grant list methods below accept that null and
// fall back to the global tuning.
const game::SubscriberRewardGrantDetails* Player::GetActiveSubscriberRewardGrantDetails() {
  const game::Subscription* active = ActiveSubscription();
  return active != nullptr ? GetSubscriberRewardGrantDetails(active->subscription_details_key()) : nullptr;
}

// The offered variants start from the offered details key instead of the active subscription, so
// they also give an answer for a player who has not subscribed.
const game::SubscriberRewardGrantDetails* Player::GetSubscriptionRewardsOffered() {
  return GetSubscriberRewardGrantDetails(GetSubscriptionDetailsOfferedKey());
}

std::int32_t Player::GetSubscriberRewardGrantFrequencySeconds() {
  return GetSubscriberRewardGrantFrequencySecondsFromDetails(GetActiveSubscriberRewardGrantDetails());
}

// Only null details select the tuning value. Details that exist are used as they are, even if
// their frequency is 0.
std::int32_t Player::GetSubscriberRewardGrantFrequencySecondsFromDetails(
    const game::SubscriberRewardGrantDetails* subscriberRewardGrantDetails) {
  return subscriberRewardGrantDetails != nullptr ? subscriberRewardGrantDetails->grant_frequency_seconds()
                                                 : Tuning().subscriber_reward_grant_frequency_seconds();
}

std::int32_t Player::GetSubscriberRewardGrantFrequencySecondsOffered() {
  return GetSubscriberRewardGrantFrequencySecondsFromDetails(GetSubscriptionRewardsOffered());
}

const game::EntityTemplate* Player::GetSubscriberRewardGrantListEntityTemplate() {
  return GetEntityTemplateById(GetSubscriberRewardGrantListEntityTemplateId(GetActiveSubscriberRewardGrantDetails()));
}

// Follows the same fallback rule as the frequency, so the list and its timing come from the same
// source when both are asked with the same details.
std::int32_t Player::GetSubscriberRewardGrantListEntityTemplateId(
    const game::SubscriberRewardGrantDetails* subscriberRewardGrantDetails) {
  return subscriberRewardGrantDetails != nullptr ? subscriberRewardGrantDetails->grant_list()
                                                 : Tuning().subscriber_reward_grant_list();
}

const game::EntityTemplate* Player::GetSubscriberRewardGrantListOfferedEntityTemplate() {
  return GetEntityTemplateById(GetSubscriberRewardGrantListEntityTemplateId(GetSubscriptionRewardsOffered()));
}

// A missing template or one without a grant list gives an empty result, so callers can pass a
// lookup result on unchecked. The grants are copied into a vector first, which leaves the
// template's own list untouched.
std::vector<game::Grant> Player::GetSubscriberGrants(const game::EntityTemplate* subscriberRewardGrantList) {
  if (subscriberRewardGrantList == nullptr || !subscriberRewardGrantList->components().has_grant_list()) return {};
  const auto& grants = subscriberRewardGrantList->components().grant_list().grants();
  return GrantManager::GetFlattenedAndOtherGrants(std::vector<game::Grant>(grants.begin(), grants.end()));
}

std::vector<game::Grant> Player::GetSubscriberGrants() {
  return GetSubscriberGrants(GetSubscriberRewardGrantListEntityTemplate());
}

std::vector<game::Grant> Player::GetSubscriptionOfferedGrants() {
  return GetSubscriberGrants(GetSubscriberRewardGrantListOfferedEntityTemplate());
}

void Player::LogSubscriptionDetails() {
  // Without this check the mutable accessor below would add an empty subscriptions message to a
  // record that has none.
  if (!record_.has_subscriptions()) return;
  game::RefreshLastSubscriptionDetails(*record_.mutable_subscriptions(), subscriptionLinks_,
                                       BuildConstants::MainSubscriptionGroupId);
}

}  // namespace Vevidu::Game
