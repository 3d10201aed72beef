#pragma once

#include <vector>

#include "game/content_grants.pb.h"

namespace Vevidu::Game {

// What a grant application reports: every grant applied, in order, and the
// two lists derived from it (summed resource grants, everything else). A plain
// in-memory record; the grant manager fills it.
struct GrantResult {
  std::vector<game::Grant> AllGrants;
  std::vector<game::Grant> FlattenedResourceGrants;
  std::vector<game::Grant> OtherGrants;
};

}  // namespace Vevidu::Game
