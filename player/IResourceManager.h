#pragma once

#include <cstdint>

#include "common/DateTime.h"
#include "content/GrantContext.h"

namespace Vevidu::Game {

class Player;

// The player's wallet, as far as the match commands use it: reading an
// amount and the one path through which every change of an amount passes.
// The resource rules of the player model implement it.
class IResourceManager {
 public:
  virtual ~IResourceManager() = default;

  // The amount of the resource `etid` at `currTime`; with `includeExpiring`,
  // its unexpired expiring units too.
  virtual std::int32_t GetResourceValue(Player& player, std::int32_t etid, const Common::DateTime& currTime,
                                        bool includeExpiring) = 0;
  // Changes the amount by `amount` (negative: a charge) at `currTime`, within
  // the resource's bounds, raising the resource-changed model event on the
  // player and reporting the change with its context; returns the new amount.
  virtual std::int32_t GrantResource(Player& player, std::int32_t etid, std::int32_t amount,
                                     const Common::DateTime& currTime, const GrantContext& grantContext) = 0;
};

}  // namespace Vevidu::Game
