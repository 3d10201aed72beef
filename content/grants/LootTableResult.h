#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class GrantContext;
class IPlayer;

// What one loot roll or fill yielded, before anything is applied. Grants are
// held as values: the content's grants as rolled, and new grants made for
// drawn amounts and tile picks.
class LootTableResult {
 public:
  // Set while a fill collects its candidates; every roll then acts as `All`.
  bool IsFillMode = false;
  // ResourceGrants in the order rolled.
  std::vector<game::Grant> ResourceGrants;
  // Counter, expiring-resource, discount, league-score and tile-part grants, in the order rolled.
  std::vector<game::Grant> OtherGrants;
  // One ResourceGrant per resource with the amounts summed; filled by Flatten.
  std::vector<game::Grant> FlattenedResourceGrants;

  // Refills FlattenedResourceGrants from ResourceGrants, in the order of each
  // resource's first appearance (32-bit sums; the new grants carry no requirements).
  void Flatten();

  // Applies FlattenedResourceGrants, then OtherGrants, through the grant
  // manager; ResourceGrants themselves are never applied, so the result must
  // be flattened first. Without a grant manager it throws std::logic_error
  // rather than drop the rewards.
  void Execute(IPlayer& player, const Common::DateTime& currTime, const GrantContext& grantContext) const;
};

}  // namespace Vevidu::Game
