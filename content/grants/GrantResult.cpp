/*
 * Splits a list of grants into resource grants summed by subject and the rest, which is kept as it
 * came.
 */
#include "content/grants/GrantResult.h"

#include "common/SaturateInt32.h"

namespace Vevidu::Game {

void GrantResult::Flatten() { FlattenGrants(AllGrants, FlattenedResourceGrants, OtherGrants); }

void FlattenGrants(const std::vector<game::Grant>& grants, std::vector<game::Grant>& flattenedGrants,
                   std::vector<game::Grant>& otherGrants) {
  // The input must not be one of the two output lists, or it would be emptied before it is read.
  flattenedGrants.clear();
  otherGrants.clear();
  GrantSums sums;
  for (const game::Grant& grant : grants) {
    if (grant.grant_type() == game::ResourceGrant) {
      sums.Add(grant);
    } else {
      otherGrants.push_back(grant);
    }
  }
  flattenedGrants = sums.ResourceGrants();
}

void GrantSums::Add(const game::Grant& grant) {
  // A linear search over a vector keeps the subjects in the order they first appear.
  auto found = sums_.begin();
  while (found != sums_.end() && found->first != grant.grant_subject_id()) ++found;
  if (found == sums_.end()) found = sums_.insert(sums_.end(), {grant.grant_subject_id(), 0});
  found->second += grant.grant_amount();
}

std::vector<game::Grant> GrantSums::ResourceGrants() const {
  std::vector<game::Grant> grants;
  grants.reserve(sums_.size());
  for (const auto& [subject, sum] : sums_) {
    game::Grant& flat = grants.emplace_back();
    flat.set_grant_type(game::ResourceGrant);
    flat.set_grant_subject_id(subject);
    // Limited only here: two grants of 2000000000 sum to 4000000000 and give 2147483647, while a
    // later negative amount could still bring the sum back into range.
    flat.set_grant_amount(Common::SaturateInt32(sum));
  }
  return grants;
}

}  // namespace Vevidu::Game
