#pragma once

#include <cstdint>
#include <vector>

#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// Subscriber rewards that have fallen due: how many whole cycles, and the
// reward of one cycle. Claiming pays the reward once, whatever the count.
struct PendingSubscriberGrant {
  // At least 1.
  std::int32_t GrantCount = 0;
  std::vector<game::Grant> Grants;
};

}  // namespace Vevidu::Game
