/*
 * Writes a cross-promotion's state into the player's record through two commands: one stamps when
 * it was seen, the other pays its rewards and marks it claimed. For each, Create packs the
 * arguments into a command envelope and ExecuteCommand applies them to the player, with Register
 * connecting the two through the registry. Both handlers do their work synchronously and return a
 * completed task.
 */
#include "features/xpromo/XPromoCommands.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/time/DateTimeExtensions.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

Engine::Logger& ImpressionLog() { return Engine::Logger::Get("Vevidu.Game.RecordXPromoImpressionCommand"); }

}  // namespace

void XPromoCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The envelope case and the accessor must name the same field: one identifies the command, the
  // other reaches its payload.
  registry.Register<RecordXPromoImpressionCommand>(Envelope::kRecordXpromoSeen, &Envelope::record_xpromo_seen);
  registry.Register<ClaimXPromoRewardCommand>(Envelope::kClaimXpromoRewards, &Envelope::claim_xpromo_rewards);
}

game::PlayerCommand RecordXPromoImpressionCommand::Create(std::int64_t xpromoId) {
  game::PlayerCommand envelope;
  envelope.mutable_record_xpromo_seen()->set_xpromo_id(xpromoId);
  return envelope;
}

Result RecordXPromoImpressionCommand::ExecuteCommand(const game::RecordXPromoImpressionCommand& command, Player& player,
                                                     const game::PlayerCommand& /*containingCommand*/,
                                                     const game::PlayerCommandBatch& /*containingBatch*/,
                                                     PlayerCommandExecutionContext& context) {
  ImpressionLog().Info("Recording player viewed an xpromo " + std::to_string(command.xpromo_id()));
  // The fraction is rounded down, so 1000.9 is stored as 1000.
  const double seconds = Common::DateTimeExtensions::ToUnixTime(context.CurrentTime.ToUniversalTime());
  (*player.Record().mutable_xpromo_cooldown())[command.xpromo_id()] = static_cast<std::int64_t>(std::floor(seconds));
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand ClaimXPromoRewardCommand::Create(std::int64_t xpromoId, const std::vector<game::Grant>& rewards) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_claim_xpromo_rewards();
  command.set_xpromo_id(xpromoId);
  // The grants travel as copies inside the command, so execution works from this list and doesn't
  // look the promotion up.
  for (const game::Grant& grant : rewards) *command.add_grants() = grant;
  return envelope;
}

Result ClaimXPromoRewardCommand::ExecuteCommand(const game::ClaimXPromoRewardCommand& command, Player& player,
                                                const game::PlayerCommand& containingCommand,
                                                const game::PlayerCommandBatch& /*containingBatch*/,
                                                PlayerCommandExecutionContext& /*context*/) {
  auto& claimed = *player.Record().mutable_claimed_xpromos();
  // A repeated claim is answered with OK, not an error, and returns before any grant is made.
  if (std::find(claimed.begin(), claimed.end(), command.xpromo_id()) != claimed.end())
    return Result::FromResult(game::PlayerCommandResultOK());
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to grant cross-promotion rewards with");
  // Grants are dated by the command's own time, while an impression takes its time from the
  // execution context.
  const Common::DateTime now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  grants->ProcessGrants(command.grants(), player, now, GrantContext(GrantContextType::Xpromo));
  // Recorded only after the grants have gone through: if ProcessGrants throws, the id isn't listed
  // and a later claim isn't turned away as a repeat.
  claimed.Add(command.xpromo_id());
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
