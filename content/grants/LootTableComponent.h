#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_grants.pb.h"

namespace game {

// The dictionary form of loot tables inside server reward payloads (a loot
// grant's "loot"): keys start with a capital letter and requirements are
// never written. The readers fill a fresh record and are stricter than
// content: an absent roll type means Weighted, a roll count below 1 becomes
// 1, every roll needs an outcome and every weight must be at least 1. A
// failed read is logged, returns false and never appends a failed element.

std::string LootTableRollTypeMemberName(LootTableRollType type);

Vevidu::Common::JsonValue ToJsonDictionary(const LootTableComponent& table);
Vevidu::Common::JsonValue ToJsonDictionary(const LootTableRoll& roll);
Vevidu::Common::JsonValue ToJsonDictionary(const LootTableOutcome& outcome);

bool Parse(LootTableComponent& table, const Vevidu::Common::JsonValue& lootRaw);
bool Parse(LootTableRoll& roll, const Vevidu::Common::JsonValue& rollRaw);
bool Parse(LootTableOutcome& outcome, const Vevidu::Common::JsonValue& outcomeRaw);

// The grants of one type (and, when `subjectId` is not 0, of one subject) that
// the table could yield directly now: the table's own grants themselves, not
// copies, from rolls and outcomes whose requirements pass and whose own
// requirements pass for the current player at the game time. The table's own
// requirements, counts and weights play no part; nested tables are not entered.
std::vector<const Grant*> GetPossibleGrants(const LootTableComponent& table, GrantType type, std::int32_t subjectId);

}  // namespace game
