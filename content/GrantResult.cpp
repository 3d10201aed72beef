/*
 * Splits a list of grants into resource grants, summed to one per subject, and all others, which
 * keep their order and amounts.
 */
#include "content/GrantResult.h"

#include <cstdint>
#include <utility>

namespace Vevidu::Game {

void GrantResult::Flatten() { FlattenGrants(AllGrants, FlattenedResourceGrants, OtherGrants); }

void FlattenGrants(const std::vector<game::Grant>& grants, std::vector<game::Grant>& flattenedGrants,
                   std::vector<game::Grant>& otherGrants) {
  // Both outputs are emptied before the input is read, so grants must not be the same vector as
  // either of them.
  flattenedGrants.clear();
  otherGrants.clear();
  std::vector<std::pair<std::int32_t, std::uint32_t>> sums;  // subject, wrapping 32-bit sum
  for (const game::Grant& grant : grants) {
    if (grant.grant_type() != game::ResourceGrant) {
      otherGrants.push_back(grant);
      continue;
    }
    // A linear search keeps the subjects in order of first appearance: 10 of subject 7, 1 of
    // subject 9 and 5 of subject 7 give 15 of 7, then 1 of 9.
    auto found = sums.begin();
    while (found != sums.end() && found->first != grant.grant_subject_id()) ++found;
    if (found == sums.end()) found = sums.insert(sums.end(), {grant.grant_subject_id(), 0u});
    // Unsigned addition has defined wraparound where signed overflow would not; a negative amount
    // still subtracts, so 5 and -2 sum to 3.
    found->second += static_cast<std::uint32_t>(grant.grant_amount());
  }
  for (const auto& [subject, sum] : sums) {
    game::Grant& flat = flattenedGrants.emplace_back();
    flat.set_grant_type(game::ResourceGrant);
    flat.set_grant_subject_id(subject);
    flat.set_grant_amount(static_cast<std::int32_t>(sum));
  }
}

}  // namespace Vevidu::Game
