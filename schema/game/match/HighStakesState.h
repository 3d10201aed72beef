#pragma once

#include <string>

#include "game/match/player_match.pb.h"

namespace game {

// The audit trail keeps only its newest entries.
inline constexpr int kHighStakesAuditTrailLimit = 200;

// Records "Initialized State" in the audit trail.
void Init(HighStakesState& state);

// Appends "<device UTC date and time> - <message>", the time written in the
// process culture's short date and time-of-day forms, and drops the oldest
// entries beyond the limit.
void RecordAuditTrail(HighStakesState& state, const std::string& message);

// The record stored under the match id, or null.
const HighStakesMatchState* GetMatchState(const HighStakesState& state, const std::string& matchId);
HighStakesMatchState* GetMatchState(HighStakesState& state, const std::string& matchId);

}  // namespace game
