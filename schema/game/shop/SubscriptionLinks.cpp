/*
 * Finds and clears links by the subscription's address, so an equal copy elsewhere in memory has
 * no link.
 */
#include "schema/game/shop/SubscriptionLinks.h"

namespace Vevidu::Game {

const SubscriptionLinks::Link* SubscriptionLinks::Find(const game::Subscription& subscription) const {
  const auto found = links_.find(&subscription);
  return found == links_.end() ? nullptr : &found->second;
}

void SubscriptionLinks::Clear() {
  owner_ = nullptr;
  links_.clear();
}

}  // namespace Vevidu::Game
