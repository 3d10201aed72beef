#pragma once

#include <string>

#include "game/match/player_match.pb.h"
#include "game/player/player.pb.h"

namespace game {

// The report the record keeps for that match; null when none.
const MatchEndReport* FindMatchEndReport(const Player& record, const std::string& matchId);
MatchEndReport* FindMatchEndReport(Player& record, const std::string& matchId);

bool IsReportStepDone(const MatchEndReport& report, const std::string& step);

// Whether a command that names `step` may make it: lists it done when so. No step named (the command is not part of
// a report) always may; a step listed done, or one of a report the record no longer keeps, may not.
bool TakeReportStep(Player& record, const MatchEndReportStep& step);

}  // namespace game
