#pragma once

#include "common/time/DateTime.h"
#include "game/shop/content_offers.pb.h"
#include "game/shop/player_subscriptions.pb.h"
#include "schema/game/shop/SubscriptionLinks.h"

namespace game {

// The store component of the subscription's product, found through the
// subscription's owner. Null when the subscription is not bound, or when its
// product template is missing or has no `iap` component.
const IAPComponent* Configuration(const Subscription& subscription, const Vevidu::Game::SubscriptionLinks& links);

// Binds this one subscription to its record and owner.
void Init(const Subscription& subscription, const SubscriptionState& subscriptionState,
          Vevidu::Game::ISubscriptionOwner& owner, Vevidu::Game::SubscriptionLinks& links);

// The free trial runs while `first_created` plus the product's free days lies
// after `utcNow`, for a product with at least one free day.
bool IsTrialActive(const Subscription& subscription, const IAPComponent& configuration,
                   Vevidu::Common::DateTime utcNow);

}  // namespace game
