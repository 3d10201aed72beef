/*
 * Builds two forms of one command, a list of done steps or a finished mark, and applies them to
 * the reports in the player's record. Both forms find their report through KeyOf, so the key rule
 * lives in one place.
 */
#include "match/commands/SettleMatchEndReportCommand.h"

#include <algorithm>

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/MatchEndReport.h"

namespace Vevidu::Game {

game::PlayerCommand SettleMatchEndReportCommand::Create(const std::string& reportKey,
                                                        const std::vector<std::string>& doneSteps) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_settle_match_end_report();
  command.set_report_key(reportKey);
  for (const std::string& step : doneSteps) command.add_done_steps(step);
  return envelope;
}

game::PlayerCommand SettleMatchEndReportCommand::CreateFinished(const std::string& reportKey) {
  game::PlayerCommand envelope;
  envelope.mutable_settle_match_end_report()->set_report_key(reportKey);
  envelope.mutable_settle_match_end_report()->set_finished(true);
  return envelope;
}

// Returns a reference into the command, so it is valid only as long as the command is. With report
// key "" and match id "m1" the key is "m1".
const std::string& SettleMatchEndReportCommand::KeyOf(const game::SettleMatchEndReportCommand& command) {
  return command.report_key().empty() ? command.match_id() : command.report_key();
}

Engine::Task<game::PlayerCommandResult> SettleMatchEndReportCommand::ExecuteCommand(
    const game::SettleMatchEndReportCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  const std::string& key = KeyOf(command);
  // The finished mark wins: steps carried by the same command are then not read.
  if (command.finished()) {
    auto& reports = *record.mutable_match_end_reports();
    // Removes every report with the key and keeps the rest in order; with no match the range to
    // erase is empty.
    reports.erase(std::remove_if(reports.begin(), reports.end(),
                                 [&](const game::MatchEndReport& report) { return game::ReportKeyOf(report) == key; }),
                  reports.end());
  } else if (game::MatchEndReport* report = game::FindMatchEndReportByKey(record, key)) {
    for (const std::string& step : command.done_steps()) {
      // Checking before each add keeps a repeated command from listing a step twice.
      if (!game::IsReportStepDone(*report, step)) report->add_done_steps(step);
    }
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
