#pragma once

#include <string_view>

namespace Vevidu::Game {

// The player's bound subscription state, as far as requirements read it:
// whether a running subscription belongs to a store group. The subscription
// logic of the player implements it once it has bound the record to the
// store's products.
class ISubscriptionStatus {
 public:
  virtual ~ISubscriptionStatus() = default;
  virtual bool HasActiveSubscription(std::string_view groupId) = 0;
};

}  // namespace Vevidu::Game
