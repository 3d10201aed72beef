#include "schema/game/match/MatchEndReport.h"

#include <algorithm>

namespace game {

const MatchEndReport* FindMatchEndReport(const Player& record, const std::string& matchId) {
  const auto& reports = record.match_end_reports();
  const auto found = std::find_if(reports.begin(), reports.end(),
                                  [&](const MatchEndReport& report) { return report.match_id() == matchId; });
  return found != reports.end() ? &*found : nullptr;
}

MatchEndReport* FindMatchEndReport(Player& record, const std::string& matchId) {
  return const_cast<MatchEndReport*>(FindMatchEndReport(static_cast<const Player&>(record), matchId));
}

bool IsReportStepDone(const MatchEndReport& report, const std::string& step) {
  return std::find(report.done_steps().begin(), report.done_steps().end(), step) != report.done_steps().end();
}

bool TakeReportStep(Player& record, const MatchEndReportStep& step) {
  if (step.step().empty()) return true;
  MatchEndReport* report = FindMatchEndReport(record, step.match_id());
  if (report == nullptr || IsReportStepDone(*report, step.step())) return false;
  report->add_done_steps(step.step());
  return true;
}

}  // namespace game
