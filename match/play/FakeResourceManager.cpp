/*
 * Serves balances from a plain map and applies grants to it at once.
 */
#include "match/play/FakeResourceManager.h"

#include <algorithm>
#include <string>

#include "player/Player.h"
#include "schema/game/ModelEvents.h"

namespace Vevidu::Game {

std::int32_t FakeResourceManager::GetResourceValue(Player&, std::int32_t etid, const Common::DateTime&, bool) {
  // Reading an id not yet in the map adds it with 0.
  return Balances[etid];
}

std::int32_t FakeResourceManager::GrantResource(Player& player, std::int32_t etid, std::int32_t amount,
                                                const Common::DateTime& currTime, const GrantContext& grantContext) {
  std::int32_t& balance = Balances[etid];
  const std::int32_t old = balance;
  balance = std::max(0, balance + amount);
  Grants.push_back({etid, amount, currTime, grantContext.grantContextType()});
  // The event carries the applied change: 3 with a grant of -5 raises -3.
  game::RaiseResourceChangedModelEvent(player, std::to_string(etid), balance - old);
  return balance;
}

}  // namespace Vevidu::Game
