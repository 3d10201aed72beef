/*
 * Sums the rolled resource grants into one grant per resource, then passes those sums and the
 * remaining grants to the grant manager that the service locator supplies.
 */
#include "content/grants/LootTableResult.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantResult.h"
#include "content/grants/IGrantManager.h"

namespace Vevidu::Game {

void LootTableResult::Flatten() {
  // A fresh accumulator on each call keeps repeated flattening from doubling the amounts.
  GrantSums sums;
  for (const game::Grant& grant : ResourceGrants) sums.Add(grant);
  FlattenedResourceGrants = sums.ResourceGrants();
}

void LootTableResult::Execute(IPlayer& player, const Common::DateTime& currTime,
                              const GrantContext& grantContext) const {
  IGrantManager* grants = Vevidu::Game::ServiceLocator::Grants();
  if (grants == nullptr) throw std::logic_error("No grant manager to apply a loot table result");
  grants->ProcessGrants(FlattenedResourceGrants, player, currTime, grantContext);
  grants->ProcessGrants(OtherGrants, player, currTime, grantContext);
}

}  // namespace Vevidu::Game
