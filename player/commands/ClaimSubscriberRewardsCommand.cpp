/*
 * Pays the subscriber reward the player has due and reports what was granted. The player object
 * works out what is pending at the command's time, the grant manager pays it, and the player
 * object is then told how many cycles to settle. The cycle count sent with the command is only
 * compared and logged; the count and grants put to use come from the player object.
 */
#include "player/commands/ClaimSubscriberRewardsCommand.h"

#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ClaimSubscriberRewardsCommand::Create(std::int32_t cycleCount) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_subscriber_rewards()->set_cycle_count(cycleCount);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimSubscriberRewardsCommand::ExecuteCommand(
    const game::ClaimSubscriberRewardsCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto done = [](game::PlayerCommandResult result) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  };
  auto& log = Engine::Logger::Get("Vevidu.Game.ClaimSubscriberRewardsCommand");
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const auto pending = player.CheckForSubscriberGrants(t);
  if (!pending) {
    log.Error("Player tried to claim a reward, but no reward was pending");
    return done(game::PlayerCommandResultOK());
  }
  // Leaves before anything is paid or settled.
  if (pending->GrantCount < 0) {
    log.Error("Player tried to claim a negative number of subscriber reward cycles " +
              std::to_string(pending->GrantCount));
    return done(game::PlayerCommandResultOK());
  }
  // Logs and carries on: a command naming 3 cycles when 2 are due is still paid, and 2 are
  // settled.
  if (pending->GrantCount < command.cycle_count()) {
    log.Error("Player claimed " + std::to_string(command.cycle_count()) + " subscriber reward cycles but only " +
              std::to_string(pending->GrantCount) + " were due");
  }
  // Checked before the payment, so a missing manager leaves the reward due.
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay subscriber rewards with");
  // One reward, however many cycles fell due together.
  const GrantResult granted =
      grants->ProcessGrants(pending->Grants, player, t, GrantContext(GrantContextType::Subscription));
  // Takes the same time the pending reward was worked out for. It follows the payment, so a grant
  // that throws leaves the cycles unsettled.
  player.ApplySubscriberRewards(pending->GrantCount, t);

  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // Lists what the grant manager says it granted, resources first, and not the grants as the
  // content words them.
  auto* reported = result.mutable_generic_grants_command_result();
  for (const game::Grant& grant : granted.FlattenedResourceGrants) *reported->add_grants() = grant;
  for (const game::Grant& grant : granted.OtherGrants) *reported->add_grants() = grant;
  return done(std::move(result));
}

}  // namespace Vevidu::Game
