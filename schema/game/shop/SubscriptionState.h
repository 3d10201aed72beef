#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"
#include "game/shop/player_subscriptions.pb.h"
#include "schema/game/shop/SubscriptionLinks.h"

namespace Vevidu::Game {
class ISubscriptionOwner;
}

namespace game {

// Binds the record to its owner: the record's owner, then every running and
// after them every former subscription, in list order, gets the owner and
// this record. Earlier links are forgotten; no saved field changes.
void Init(const SubscriptionState& state, Vevidu::Game::ISubscriptionOwner& owner,
          Vevidu::Game::SubscriptionLinks& links);

// The first running subscription whose product belongs to the group (exact,
// case-sensitive); null when none. With `asOf`, a running record counts only
// until its expiry, when it has one (a cancelled subscription lapses there);
// without it expiry is not looked at. A subscription whose product cannot be found matches no
// group.
const Subscription* GetActiveSubscription(const SubscriptionState& state, const Vevidu::Game::SubscriptionLinks& links,
                                          std::string_view groupId,
                                          std::optional<Vevidu::Common::DateTime> asOf = std::nullopt);
bool HasActiveSubscription(const SubscriptionState& state, const Vevidu::Game::SubscriptionLinks& links,
                           std::string_view groupId, std::optional<Vevidu::Common::DateTime> asOf = std::nullopt);

// The first running match, else the former match with the strictly latest
// expiry (the earliest in the list among equals); null when none matches.
// An `etid` below 1 matches any product of the group.
const Subscription* GetLastActiveSubscription(const SubscriptionState& state,
                                              const Vevidu::Game::SubscriptionLinks& links, std::string_view groupId,
                                              std::int32_t etid);

// Renews the running subscription with the same non-empty `subscriptionId`
// (only its expiry moves; a purchase is tracked when the expiry changes by a
// whole second or more), or appends a new one, tracks it as a purchase unless
// its product has free days, makes one subscriber reward due at `now` and
// refreshes the reported facts. `expiresTime` is Unix seconds; one outside the
// date-time range is an argument-out-of-range error before anything changes.
// Bound records only: an unbound one is a logic error.
Subscription& ActivateSubscription(SubscriptionState& state, Vevidu::Game::SubscriptionLinks& links,
                                   std::int32_t entityTemplateId, std::int64_t expiresTime,
                                   const std::string& subscriptionDetailsKey, const std::string& subscriptionId,
                                   Vevidu::Common::DateTime now);

// The record's part of the player model's subscription report: price and
// durations of the running subscription of the group with the active flag
// set, or only the flag cleared when none runs.
void RefreshLastSubscriptionDetails(SubscriptionState& state, const Vevidu::Game::SubscriptionLinks& links,
                                    std::string_view groupId);

}  // namespace game
