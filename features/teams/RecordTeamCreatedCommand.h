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
// for the player. The cost is all or nothing: a player who cannot pay is
// charged nothing and the command fails, though the team stays, so the
// manager asks WhyChargeIsRefused before it asks the service for a team.
class RecordTeamCreatedCommand {
 public:
  static game::PlayerCommand Create();
  // Why the command would fail now: no team tuning, or a cost the player cannot pay; none when it would charge.
  static std::optional<std::string> WhyChargeIsRefused(Player& player, Common::DateTime now);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::RecordTeamCreatedCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
