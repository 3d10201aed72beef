/*
 * Looks up, starts and renews the subscriptions stored in a SubscriptionState, reaching owner and
 * product data through a separate SubscriptionLinks object. Init has to fill those links first:
 * the group lookups resolve products through them, and ActivateSubscription takes its owner from
 * them. Activation either moves the expiry of a running entry or appends, binds and reports a new
 * one. The lookups scan the lists in stored order and return pointers into the state itself, so a
 * result is usable only while its entry stays in the list.
 */
#include "schema/game/shop/SubscriptionState.h"

#include <stdexcept>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "schema/game/shop/ISubscriptionOwner.h"
#include "schema/game/shop/Subscription.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Game::ISubscriptionOwner;
using Vevidu::Game::SubscriptionLinks;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriptionState"); }

// Outside the date-time range it is an argument-out-of-range error, so that no
// record gets an instant the save cannot write.
google::protobuf::Timestamp FromUnixSeconds(std::int64_t seconds) {
  return ToTimestamp(Vevidu::Common::DateTimeExtensions::FromUnixTime(seconds));
}

// The null test comes first, so an entry without a product fails even for an empty groupId.
bool IsInGroup(const Subscription& subscription, const SubscriptionLinks& links, std::string_view groupId) {
  const IAPComponent* configuration = Configuration(subscription, links);
  return configuration != nullptr && configuration->subscription_group_id() == groupId;
}

// The group has to match even when a positive etid names the product, so the etid of another
// group's product finds nothing.
bool DoesSubMatchesParams(const Subscription& subscription, const SubscriptionLinks& links, std::string_view groupId,
                          std::int32_t etid) {
  return IsInGroup(subscription, links, groupId) && (etid < 1 || etid == subscription.entity_template_id());
}

// Searches running entries only, so an id held just by a former subscription leads to a new entry.
// The caller has to rule out an empty id, which would equal that of any entry stored without one.
Subscription* FindRunningById(SubscriptionState& state, const std::string& subscriptionId) {
  for (Subscription& subscription : *state.mutable_active_subscriptions()) {
    if (subscription.subscription_id() == subscriptionId) return &subscription;
  }
  return nullptr;
}

ISubscriptionOwner& RequireOwner(const SubscriptionLinks& links) {
  if (links.Owner() == nullptr) throw std::logic_error("subscription record used before it was bound to its owner");
  return *links.Owner();
}

}  // namespace

void Init(const SubscriptionState& state, ISubscriptionOwner& owner, SubscriptionLinks& links) {
  links.Clear();
  links.SetOwner(&owner);
  for (const Subscription& subscription : state.active_subscriptions()) Init(subscription, state, owner, links);
  for (const Subscription& subscription : state.inactive_subscriptions()) Init(subscription, state, owner, links);
}

const Subscription* GetActiveSubscription(const SubscriptionState& state, const SubscriptionLinks& links,
                                          std::string_view groupId, std::optional<DateTime> asOf) {
  // Expiry is exclusive: an entry expiring at 12:00:00 still counts for an asOf of 11:59:59 but
  // not for 12:00:00.
  for (const Subscription& subscription : state.active_subscriptions()) {
    // A record without an expiry (none is made so) is not taken to have lapsed.
    if (asOf && subscription.has_expires_on() && ToDateTime(subscription.expires_on()) <= *asOf) continue;
    if (IsInGroup(subscription, links, groupId)) return &subscription;
  }
  return nullptr;
}

bool HasActiveSubscription(const SubscriptionState& state, const SubscriptionLinks& links, std::string_view groupId,
                           std::optional<DateTime> asOf) {
  return GetActiveSubscription(state, links, groupId, asOf) != nullptr;
}

const Subscription* GetLastActiveSubscription(const SubscriptionState& state, const SubscriptionLinks& links,
                                              std::string_view groupId, std::int32_t etid) {
  // A running match returns at once without comparing expiries, so one expiring at 100 beats a
  // former one expiring at 900.
  for (const Subscription& subscription : state.active_subscriptions()) {
    if (DoesSubMatchesParams(subscription, links, groupId, etid)) return &subscription;
  }
  const Subscription* best = nullptr;
  // Starting from the lowest date lets expiries before 1970 win too. With former expiries 100, 300
  // and 200 the second is kept.
  DateTime bestExpiry = DateTime::MinValue();
  for (const Subscription& subscription : state.inactive_subscriptions()) {
    if (!DoesSubMatchesParams(subscription, links, groupId, etid)) continue;
    const DateTime expiry = ToDateTime(subscription.expires_on());
    if (expiry > bestExpiry) {
      best = &subscription;
      bestExpiry = expiry;
    }
  }
  return best;
}

Subscription& ActivateSubscription(SubscriptionState& state, SubscriptionLinks& links, std::int32_t entityTemplateId,
                                   std::int64_t expiresTime, const std::string& subscriptionDetailsKey,
                                   const std::string& subscriptionId, DateTime now) {
  // The owner check and the expiry conversion can both throw, so they run before the record is
  // touched.
  ISubscriptionOwner& owner = RequireOwner(links);
  const google::protobuf::Timestamp expiresOn = FromUnixSeconds(expiresTime);

  if (!subscriptionId.empty()) {
    if (Subscription* renewed = FindRunningById(state, subscriptionId)) {
      Log().Error("Renewed subscription successfully " + std::to_string(renewed->entity_template_id()));
      // Has to be compared before the expiry is overwritten below. The template tracked is the one
      // stored in the entry, not the entityTemplateId argument.
      if (expiresOn.seconds() != renewed->expires_on().seconds()) {
        owner.TrackSubscriptionPurchase(renewed->entity_template_id());
      }
      *renewed->mutable_expires_on() = expiresOn;
      // Returning here keeps renewals away from the reward date and the details log further down.
      return *renewed;
    }
  }

  const google::protobuf::Timestamp firstCreated = ToTimestamp(now);
  Subscription& added = *state.add_active_subscriptions();
  added.set_entity_template_id(entityTemplateId);
  *added.mutable_expires_on() = expiresOn;
  *added.mutable_first_created() = firstCreated;
  added.set_subscription_details_key(subscriptionDetailsKey);
  added.set_subscription_id(subscriptionId);
  // Binding has to precede the Configuration call below, which finds the product through the
  // links.
  Init(added, state, owner, links);

  const IAPComponent* configuration = Configuration(added, links);
  if (configuration == nullptr) {
    Log().Error("Activated a subscription without a store product, template " + std::to_string(entityTemplateId));
  }
  // A product with a free trial counts as bought only at its first renewal.
  if (configuration == nullptr || configuration->free_promotion_duration_days() < 1) {
    owner.TrackSubscriptionPurchase(entityTemplateId);
  }
  // Reached by trials and by entries without a product as well, since only the tracking above is
  // conditional.
  owner.SetSubscriberRewardClaimableOnDate(now);
  owner.LogSubscriptionDetails();
  return added;
}

void RefreshLastSubscriptionDetails(SubscriptionState& state, const SubscriptionLinks& links,
                                    std::string_view groupId) {
  // No asOf is passed, so a running entry past its expiry still counts as active here.
  const Subscription* running = GetActiveSubscription(state, links, groupId);
  const IAPComponent* configuration = running == nullptr ? nullptr : Configuration(*running, links);
  if (configuration == nullptr) {
    // Price and durations keep the values of the last refresh that found a subscription.
    state.set_last_subscription_active(false);
    return;
  }
  state.set_last_subscription_msrp(configuration->msrp_pennies());
  state.set_last_subscription_duration_days(configuration->subscription_duration_days());
  state.set_last_subscription_free_promotion_days(configuration->free_promotion_duration_days());
  state.set_last_subscription_active(true);
}

}  // namespace game
