#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Keeps requests the game owes the services in the record, at the end of its list, until a settle lets them go. A
// request whose token the record holds already is skipped, so a step run again after a kill adds nothing twice.
// Made for a step of a match end's report, the same write lists the step done, and a step listed done adds nothing.
class AddOwedServiceRequestsCommand {
 public:
  static game::PlayerCommand Create(const std::vector<game::OwedServiceRequest>& requests,
                                    const game::MatchEndReportStep& reportStep = {});

  // Never fails.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::AddOwedServiceRequestsCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
