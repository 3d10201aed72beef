#pragma once

#include <string>

#include "game/match/player_match.pb.h"
#include "game/player/player.pb.h"

namespace game {

// The key a report goes by: its own, or its match id for a report kept before reports had keys.
const std::string& ReportKeyOf(const MatchEndReport& report);
// The key of the report a step belongs to, by the same rule.
const std::string& ReportKeyOf(const MatchEndReportStep& step);
// The token of a step's requests, the same at every run of it: "{report key}/{step}".
std::string ReportStepToken(const MatchEndReportStep& step);

// The first report the record keeps for that match; null when none. A match whose id is fixed (a score event's) may
// have several kept, one per resolution.
const MatchEndReport* FindMatchEndReport(const Player& record, const std::string& matchId);

// The report the record keeps under that key; null when none.
const MatchEndReport* FindMatchEndReportByKey(const Player& record, const std::string& key);
MatchEndReport* FindMatchEndReportByKey(Player& record, const std::string& key);

bool IsReportStepDone(const MatchEndReport& report, const std::string& step);

// Whether a command that names `step` may make it: lists it done when so. No step named (the command is not part of
// a report) always may; a step listed done, or one of a report the record no longer keeps, may not.
bool TakeReportStep(Player& record, const MatchEndReportStep& step);

}  // namespace game
