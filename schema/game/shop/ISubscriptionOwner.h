#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// What the subscription record needs of the player that holds it: the template
// lookup through which it finds a product's store component, and the three
// calls of an activation back into the player model. The player model
// implements it.
class ISubscriptionOwner {
 public:
  virtual ~ISubscriptionOwner() = default;

  // The template with that id, or null.
  virtual const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) = 0;
  // Records one subscription payment for the product template.
  virtual void TrackSubscriptionPurchase(std::int32_t etid) = 0;
  // Makes one subscriber reward due at `date` (UTC).
  virtual void SetSubscriberRewardClaimableOnDate(Common::DateTime date) = 0;
  // Refreshes the reported facts of the running main-group subscription.
  virtual void LogSubscriptionDetails() = 0;
};

}  // namespace Vevidu::Game
