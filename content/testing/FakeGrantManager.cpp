/*
 * Logs each call and echoes the same grants back in the result, without touching the player.
 */
#include "content/testing/FakeGrantManager.h"

#include "content/grants/GrantContext.h"

namespace Vevidu::Game {

GrantResult FakeGrantManager::ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player,
                                            const Common::DateTime& currTime, const GrantContext& grantContext) {
  // Of the context only its type is kept.
  Calls.push_back({grants, &player, currTime, grantContext.grantContextType()});
  GrantResult result;
  result.AllGrants = grants;
  return result;
}

}  // namespace Vevidu::Game
