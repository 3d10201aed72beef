#include "match/commands/SettleMatchEndReportCommand.h"

#include <algorithm>

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/MatchEndReport.h"

namespace Vevidu::Game {

game::PlayerCommand SettleMatchEndReportCommand::Create(const std::string& matchId,
                                                        const std::vector<std::string>& doneSteps) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_settle_match_end_report();
  command.set_match_id(matchId);
  for (const std::string& step : doneSteps) command.add_done_steps(step);
  return envelope;
}

game::PlayerCommand SettleMatchEndReportCommand::CreateFinished(const std::string& matchId) {
  game::PlayerCommand envelope;
  envelope.mutable_settle_match_end_report()->set_match_id(matchId);
  envelope.mutable_settle_match_end_report()->set_finished(true);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SettleMatchEndReportCommand::ExecuteCommand(
    const game::SettleMatchEndReportCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  if (command.finished()) {
    auto& reports = *record.mutable_match_end_reports();
    reports.erase(
        std::remove_if(reports.begin(), reports.end(),
                       [&](const game::MatchEndReport& report) { return report.match_id() == command.match_id(); }),
        reports.end());
  } else if (game::MatchEndReport* report = game::FindMatchEndReport(record, command.match_id())) {
    for (const std::string& step : command.done_steps()) {
      if (!game::IsReportStepDone(*report, step)) report->add_done_steps(step);
    }
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
