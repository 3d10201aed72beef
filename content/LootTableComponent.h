#pragma once

#include <cstdint>
#include <vector>

#include "game/content_grants.pb.h"

namespace game {

// The grants of one type (and, when `subjectId` is not 0, of one subject) that
// the table could yield directly now: the table's own grants themselves, not
// copies, from rolls and outcomes whose requirements pass and whose own
// requirements pass for the current player at the game time. The table's own
// requirements, counts and weights play no part; nested tables are not entered.
std::vector<const Grant*> GetPossibleGrants(const LootTableComponent& table, GrantType type, std::int32_t subjectId);

}  // namespace game
