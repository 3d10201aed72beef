/*
 * Sums a roll's resource grants per subject, then hands the sums and the remaining grants to the
 * grant manager. Flatten has to run after the last change to ResourceGrants and before Execute,
 * which reads only the flattened list.
 */
#include "content/LootTableResult.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "content/ContentServices.h"
#include "content/IGrantManager.h"

namespace Vevidu::Game {

// Keeps the order in which subjects first appear: (10, 3), (20, 4), (10, 5) become (10, 8), (20,
// 4). Clearing first makes a repeated call harmless.
void LootTableResult::Flatten() {
  FlattenedResourceGrants.clear();
  std::vector<std::pair<std::int32_t, std::uint32_t>> sums;  // subject, wrapping 32-bit sum
  for (const game::Grant& grant : ResourceGrants) {
    auto found = sums.begin();
    while (found != sums.end() && found->first != grant.grant_subject_id()) ++found;
    if (found == sums.end()) found = sums.insert(sums.end(), {grant.grant_subject_id(), 0u});
    // Unsigned, because signed overflow is undefined: 2147483647 plus 1 wraps to -2147483648.
    found->second += static_cast<std::uint32_t>(grant.grant_amount());
  }
  for (const auto& [subject, sum] : sums) {
    game::Grant& flat = FlattenedResourceGrants.emplace_back();
    flat.set_grant_type(game::ResourceGrant);
    flat.set_grant_subject_id(subject);
    flat.set_grant_amount(static_cast<std::int32_t>(sum));
  }
}

void LootTableResult::Execute(IPlayer& player, const Common::DateTime& currTime,
                              const GrantContext& grantContext) const {
  IGrantManager* grants = ContentServices::Grants();
  // Thrown before either list is processed, so nothing is half applied.
  if (grants == nullptr) throw std::logic_error("No grant manager to apply a loot table result");
  grants->ProcessGrants(FlattenedResourceGrants, player, currTime, grantContext);
  grants->ProcessGrants(OtherGrants, player, currTime, grantContext);
}

}  // namespace Vevidu::Game
