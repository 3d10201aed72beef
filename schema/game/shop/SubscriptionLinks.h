#pragma once

#include <unordered_map>

#include "game/shop/player_subscriptions.pb.h"

namespace Vevidu::Game {

class ISubscriptionOwner;

// The run-time links of one bound subscription record: the player that holds
// it and, per subscription, its owner and the record whose list holds it.
// Never saved and never copied with the record, so a copy has none until it
// is bound again; the player model owns them beside the player record.
// Subscriptions are known by address, which stays fixed while they remain in
// their list; binding anew forgets every earlier link.
class SubscriptionLinks {
 public:
  struct Link {
    ISubscriptionOwner* Owner = nullptr;
    const game::SubscriptionState* State = nullptr;
  };

  ISubscriptionOwner* Owner() const { return owner_; }
  void SetOwner(ISubscriptionOwner* owner) { owner_ = owner; }

  // Null for a subscription that was never bound.
  const Link* Find(const game::Subscription& subscription) const;
  void Set(const game::Subscription& subscription, Link link) { links_[&subscription] = link; }
  void Clear();

 private:
  ISubscriptionOwner* owner_ = nullptr;
  std::unordered_map<const game::Subscription*, Link> links_;
};

}  // namespace Vevidu::Game
