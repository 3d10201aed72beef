#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Lists steps of a match end's report as done (a remote step once its requests are in the owed list), or takes the
// report out of the record once every step is made; the report is the one kept under that key (see
// game::ReportKeyOf), others of the same match stay. A key without a report changes nothing.
class SettleMatchEndReportCommand {
 public:
  static game::PlayerCommand Create(const std::string& reportKey, const std::vector<std::string>& doneSteps);
  static game::PlayerCommand CreateFinished(const std::string& reportKey);
  // The key of the report the command settles: one written before reports had keys names it by its match id.
  static const std::string& KeyOf(const game::SettleMatchEndReportCommand& command);

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SettleMatchEndReportCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
