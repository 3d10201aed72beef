/*
 * Resolves a subscription to its product's store component and decides whether its free trial
 * still runs. Configuration relies on the link that Init stores and gives null before that.
 */
#include "schema/game/shop/Subscription.h"

#include "schema/game/shop/ISubscriptionOwner.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Game::ISubscriptionOwner;
using Vevidu::Game::SubscriptionLinks;

const IAPComponent* Configuration(const Subscription& subscription, const SubscriptionLinks& links) {
  const SubscriptionLinks::Link* link = links.Find(subscription);
  if (link == nullptr || link->Owner == nullptr) return nullptr;
  const EntityTemplate* product = link->Owner->GetEntityTemplateById(subscription.entity_template_id());
  if (product == nullptr || !product->components().has_iap()) return nullptr;
  return &product->components().iap();
}

void Init(const Subscription& subscription, const SubscriptionState& subscriptionState, ISubscriptionOwner& owner,
          SubscriptionLinks& links) {
  // Stores addresses only, so owner and state must outlive the link; binding the same subscription
  // again replaces its entry.
  links.Set(subscription, {&owner, &subscriptionState});
}

bool IsTrialActive(const Subscription& subscription, const IAPComponent& configuration,
                   Vevidu::Common::DateTime utcNow) {
  const int freeDays = configuration.free_promotion_duration_days();
  if (freeDays < 1) return false;
  // The end is exclusive: created on 1 May at 12:00 with 3 free days, the trial is over at 12:00
  // on 4 May.
  return ToDateTime(subscription.first_created()).AddDays(freeDays) > utcNow;
}

}  // namespace game
