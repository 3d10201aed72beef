/*
 * Pays a template's one-time grants if the player has not had them yet. The handler goes through
 * the template, its single-time grant and the claim requirements in turn, and a failure at one of
 * these ends in Refuse. Only after that does it look at the claimed mark, pay, and set the mark.
 */
#include "player/commands/ClaimSingleTimeRewardCommand.h"

#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

// A gift the player cannot claim (yet) is left unclaimed: a failed command would restart the game.
Engine::Task<game::PlayerCommandResult> Refuse(const std::string& why) {
  Engine::Logger::Get("Vevidu.Game.ClaimSingleTimeRewardCommand").Warn(why);
  // The reason reaches only the log; the caller gets the same result as for a paid claim.
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace

game::PlayerCommand ClaimSingleTimeRewardCommand::Create(std::int32_t entityTemplateId) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_single_time_reward()->set_entity_template_id(entityTemplateId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimSingleTimeRewardCommand::ExecuteCommand(
    const game::ClaimSingleTimeRewardCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const std::int32_t etid = command.entity_template_id();
  const std::string id = std::to_string(etid);
  const game::EntityTemplate* et = player.GetEntityTemplateById(etid);
  if (et == nullptr) return Refuse("Unknown entity template - " + id);
  if (!et->components().has_single_time_grant()) {
    return Refuse("Entity template didn't have a single time grant attached to it " + id);
  }
  IRequirementManager* requirements = ServiceLocator::Requirements();
  GrantManager* grants = GrantManager::Installed();
  // Missing managers throw, unlike the content checks around this one, which go through Refuse.
  if (requirements == nullptr || grants == nullptr) {
    throw std::logic_error("No requirement or grant manager to claim a single time reward with");
  }
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const auto& reward = et->components().single_time_grant();
  // Null stands for a reward that has no claim requirements. Otherwise the pointer leads into the
  // template's own message and is no copy.
  const game::RequirementSet* claim = reward.has_claim_requirements() ? &reward.claim_requirements() : nullptr;
  // Checked before the claimed mark, so a repeated claim whose requirements no longer pass is
  // logged as refused instead of succeeding silently.
  if (!requirements->CheckVisibleAndUnlocked(claim, player, commandTime)) {
    return Refuse("Grant could not be claimed " + id);
  }
  if (!player.HasClaimedSingleTimeReward(etid)) {
    // The grants first: a grant that fails leaves the reward unclaimed.
    grants->ProcessGrants(reward.grants(), player, commandTime, GrantContext(GrantContextType::SingleTimeReward));
    // Uses the same id the check above asks about, which is what makes the next claim skip this
    // block.
    player.MarkSingleRewardClaimed(etid);
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
