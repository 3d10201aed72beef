#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <vector>

#include "common/time/DateTime.h"
#include "game/player/player_resources.pb.h"

namespace game {

// `Player.discounted_resources`, in the order granted.
using ResourceDiscounts = google::protobuf::RepeatedPtrField<DiscountedResource>;

// A discount of `percentage` on a resource for `expiringSeconds` from
// `commandTime`. Lapsed entries of every resource go first (by `gameTime`).
// The resource's discounts then run as a queue, highest percentage first:
// lower ones already present wait a further `expiringSeconds` behind the new
// one, and the new one starts when the last of those not lower than it ends.
// A duration of 0 or less grants nothing.
void GrantResourceDiscount(ResourceDiscounts& discounts, std::int32_t entityTemplateId, std::int32_t percentage,
                           std::int32_t expiringSeconds, Vevidu::Common::DateTime commandTime,
                           Vevidu::Common::DateTime gameTime);

// The highest running percentage of the resource at `gameTime`; 0 when none runs.
std::int32_t GetResourceDiscount(const ResourceDiscounts& discounts, std::int32_t entityTemplateId,
                                 Vevidu::Common::DateTime gameTime);

// The resource's running discounts, highest first; equal percentages with
// less time left first.
std::vector<const DiscountedResource*> GetResourceDiscounts(const ResourceDiscounts& discounts,
                                                            std::int32_t entityTemplateId,
                                                            Vevidu::Common::DateTime gameTime);

}  // namespace game
