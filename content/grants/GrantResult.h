#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// What a grant application reports: every grant applied, in order, and the
// two lists derived from it (summed resource grants, everything else). A plain
// in-memory record; the grant manager fills it.
struct GrantResult {
  std::vector<game::Grant> AllGrants;
  std::vector<game::Grant> FlattenedResourceGrants;
  std::vector<game::Grant> OtherGrants;

  void Add(const game::Grant& gr) { AllGrants.push_back(gr); }
  // Refills the two derived lists from AllGrants.
  void Flatten();
};

// Empties both lists, then fills `otherGrants` with every grant that is not a
// ResourceGrant, in order, and `flattenedGrants` with one new ResourceGrant per
// resource (GrantSums), in the order each resource first appears.
void FlattenGrants(const std::vector<game::Grant>& grants, std::vector<game::Grant>& flattenedGrants,
                   std::vector<game::Grant>& otherGrants);

// Grant amounts summed by subject, in the order each subject first appears;
// a sum past the int32 range stops at its limit. The grants' types are not
// looked at.
class GrantSums {
 public:
  void Add(const game::Grant& grant);
  // One new ResourceGrant per subject, with the subject and its sum only; a
  // sum of 0 still gives a grant.
  std::vector<game::Grant> ResourceGrants() const;

 private:
  std::vector<std::pair<std::int32_t, std::int64_t>> sums_;  // subject, exact sum
};

}  // namespace Vevidu::Game
