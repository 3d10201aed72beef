/*
 * Builds and executes the command that claims an achievement's current tier. Execution finds the
 * template, fetches or creates the player's state, checks that the tier can still be claimed, and
 * only then claims it and pays its rewards. Bookkeeping and the model event follow the payment.
 * Nothing here waits, so each returned task is already finished.
 */
#include "features/achievements/ClaimAchievementTierRewardsCommand.h"

#include <stdexcept>
#include <string>
#include <variant>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommandSupport.h"
#include "features/achievements/AchievementRecords.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ClaimAchievementTierRewardsCommand"); }

}  // namespace

game::PlayerCommand ClaimAchievementTierRewardsCommand::Create(std::int32_t entityTemplateId) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_achievement_tier_rewards()->set_entity_template_id(entityTemplateId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimAchievementTierRewardsCommand::ExecuteCommand(
    const game::ClaimAchievementTierRewardsCommand& command, Player& player,
    const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Log().Info("Executing ClaimAchievementTierRewards command.");
  const std::int32_t etid = command.entity_template_id();
  const game::EntityTemplate* et = FindAchievementTemplate(player, etid);
  if (et == nullptr) {
    return Result::FromResult(game::PlayerCommandResultError("Unknown achievement - " + std::to_string(etid)));
  }
  const auto& achievement = et->components().achievement();
  const Common::DateTime now = GameTime::Now();
  // The same state object goes into the context and later into the claim, so the checks and the
  // claim work on one record.
  game::AchievementState& state = GetOrCreateAchievementState(player, etid, now);
  const game::AchievementContext context = MakeAchievementContext(player, *et, &state, now);

  // The manager checked before it queued the claim, but an earlier claim queued
  // beside it may have spent the score or finished the ladder since: such a
  // claim pays nothing and carries no claim result, so that it is not counted
  // as a claim.
  const bool ladderSpent = game::IsAchievementComplete(achievement, &state);
  // An unfinished ladder without a current goal passes this check on purpose of the condition's
  // first half, and the claim below decides its outcome.
  if (ladderSpent ||
      (game::GetCurrentGoal(achievement, context) != nullptr && !game::IsCurrentTierClaimable(achievement, context))) {
    Log().Warn("The tier is no longer claimable et:" + context.name +
               ", tier_index:" + std::to_string(state.tier_index()) + ", score:" + std::to_string(state.score()) +
               (ladderSpent ? ", the ladder is complete" : ""));
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // An error from the claim returns a fresh result instead of this one, so a failed claim carries
  // no claim result either.
  auto& reported = *result.mutable_claim_achievement_tier_rewards_result();
  auto claim = game::ClaimAchievementTier(achievement, state, context);
  if (const auto* error = std::get_if<std::string>(&claim)) {
    return Result::FromResult(game::PlayerCommandResultError(*error));
  }
  const auto& claimed = std::get<game::AchievementTierClaim>(claim);
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay an achievement tier with");
  // Grants are processed at the time taken from the containing command, whereas the checks above
  // use the current game time.
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const GrantResult paid =
      grants->ProcessGrants(claimed.goal->rewards(), player, commandTime, GrantContext(GrantContextType::Achievements));
  // Only the claim that completes the ladder raises the group's counter, so claiming the first
  // tier of three leaves it alone. Group id 0 means the achievement has no group. The trophy flag
  // below is set by each successful claim, and setting it again changes nothing.
  if (claimed.ladderCompleted && achievement.achievement_group_etid() != 0) {
    player.IncrementCounter(game::GetGroupCompletedCounterName(achievement.achievement_group_etid()), 1);
  }
  (*player.Record().mutable_flags())[game::GetTrophyRoomFlagName(etid)] = 1;
  // The result and the event both carry the grants the manager returned, not the rewards listed on
  // the goal. The event comes last, so its listeners find the counter and flag already updated.
  for (const auto& grant : paid.AllGrants) *reported.add_grants() = grant;
  game::RaiseAchievementTierClaimedModelEvent(player, etid, paid.AllGrants);
  return Result::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
