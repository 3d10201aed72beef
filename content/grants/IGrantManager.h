#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class IPlayer;

// The grant manager of the player model, as far as content uses it: it applies
// grants to a player. Applying belongs to the player model.
class IGrantManager {
 public:
  virtual ~IGrantManager() = default;
  // Applies the grants one by one in order, each after its own requirements
  // pass for the player at `currTime`, and reports them.
  virtual GrantResult ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player,
                                    const Common::DateTime& currTime, const GrantContext& grantContext) = 0;
};

}  // namespace Vevidu::Game
