#pragma once

#include <string>

#include "common/AttemptsByKey.h"
#include "engine/core/Task.h"
#include "game/match/player_match.pb.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class MatchEndSummary;

// Makes a resolved match's reports to the achievements, the daily boards, the score events and the league from the
// report the record keeps for it since its resolution, step by step. A step the report lists done is skipped, and
// each is listed done once made: the achievements' scores, the weekly win and the league's owed points in the very
// write that makes them (the command named by its step refuses it when done); a board's or score event's score
// once its requests are in the owed list, under tokens made of the report's key and the step
// ("{matchId}#{guid}/daily-HighScore"), so a rerun after a kill adds the same ones and the services count them once,
// while the next try of a fixed-id match (a score event's) counts under its own. A step that cannot be made yet (the
// boards or the leagues not loaded, the achievements not ready) stays for a later run, and the report with it; it
// leaves the record once every step is made. One run per match at a time; a run reads nothing of this object, so it
// ends even when the reporter goes first.
class MatchEndReporter {
 public:
  // What the report of a match end needs, read from the match and its summary before the resolution, under a key
  // of its own that the resolving command carries, so that its reruns keep it.
  static game::MatchEndReport Describe(const MatchEndSummary& summary, const Services::Social::Match& match);

  // Runs each report the record keeps for that match, in order (joining a run under way); true at once when none is
  // kept.
  Engine::Task<bool> Report(const std::string& matchId);
  // Runs every report the record keeps: those a kill or a fault left.
  Engine::Task<void> ReportAllLeft();

  // Makes each step of `report` it does not list done; the record's report, if any, follows.
  static Engine::Task<void> Run(game::MatchEndReport report);

 private:
  Common::AttemptsByKey running_;
};

}  // namespace Vevidu::Game
