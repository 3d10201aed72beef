/*
 * Finds the match-end reports a player record keeps and marks their steps done, so a step named by
 * a repeated command goes through once. A step and its report meet through ReportKeyOf, which
 * applies one fallback to both sides. TakeReportStep then looks the report up and extends its done
 * list inside the record.
 */
#include "schema/game/match/MatchEndReport.h"

#include <algorithm>

namespace game {

const std::string& ReportKeyOf(const MatchEndReport& report) {
  return report.key().empty() ? report.match_id() : report.key();
}

const std::string& ReportKeyOf(const MatchEndReportStep& step) {
  return step.report_key().empty() ? step.match_id() : step.report_key();
}

std::string ReportStepToken(const MatchEndReportStep& step) { return ReportKeyOf(step) + "/" + step.step(); }

const MatchEndReport* FindMatchEndReport(const Player& record, const std::string& matchId) {
  const auto& reports = record.match_end_reports();
  const auto found = std::find_if(reports.begin(), reports.end(),
                                  [&](const MatchEndReport& report) { return report.match_id() == matchId; });
  return found != reports.end() ? &*found : nullptr;
}

const MatchEndReport* FindMatchEndReportByKey(const Player& record, const std::string& key) {
  const auto& reports = record.match_end_reports();
  const auto found = std::find_if(reports.begin(), reports.end(),
                                  [&](const MatchEndReport& report) { return ReportKeyOf(report) == key; });
  return found != reports.end() ? &*found : nullptr;
}

MatchEndReport* FindMatchEndReportByKey(Player& record, const std::string& key) {
  // The cast is sound because the record came in non-const. The pointer leads into the record's
  // own list, so what TakeReportStep adds through it stays in the record.
  return const_cast<MatchEndReport*>(FindMatchEndReportByKey(static_cast<const Player&>(record), key));
}

bool IsReportStepDone(const MatchEndReport& report, const std::string& step) {
  return std::find(report.done_steps().begin(), report.done_steps().end(), step) != report.done_steps().end();
}

bool TakeReportStep(Player& record, const MatchEndReportStep& step) {
  if (step.step().empty()) return true;
  MatchEndReport* report = FindMatchEndReportByKey(record, ReportKeyOf(step));
  // Checking before adding keeps each step listed at most once here: the first "pay" returns true,
  // a second returns false.
  if (report == nullptr || IsReportStepDone(*report, step.step())) return false;
  report->add_done_steps(step.step());
  return true;
}

}  // namespace game
