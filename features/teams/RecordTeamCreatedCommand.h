#pragma once

#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Charges the team tuning's create cost once the service has created a team
// for the player, and clears the pending-creation flag in the same step, so a
// record that still holds the flag after a restart names a creation whose
// charge may never have run, and a record without it is never charged. The cost is all or nothing: a player who cannot
// pay (or content without team tuning) is charged nothing and the refusal is
// logged, though the team stays, so the manager asks WhyChargeIsRefused before
// it asks the service for a team.
class RecordTeamCreatedCommand {
 public:
  // Set, and saved, before the service is asked for a team; cleared by the charge or once no team was made.
  static constexpr const char* PendingFlag = "team_creation_pending";

  static game::PlayerCommand Create();
  // Why the command would charge nothing now: no team tuning, or a cost the player cannot pay.
  static std::optional<std::string> WhyChargeIsRefused(Player& player, Common::DateTime now);

  // Never fails: a refusal answers OK with nothing charged.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordTeamCreatedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
