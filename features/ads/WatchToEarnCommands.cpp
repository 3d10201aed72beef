/*
 * Executes the two watch-to-earn claims against the player's record. Each command has a Create
 * that wraps its data in the common envelope and an ExecuteCommand that checks the claim, pays
 * through the grant manager and then writes its progress. Register ties the envelope's cases to
 * these handlers and has to run before such a command can be dispatched. Refusals come back as
 * error results and are not thrown.
 */
#include "features/ads/WatchToEarnCommands.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/ads/AdLadderPeriod.h"
#include "features/ads/PlayerAdPrompt.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

Engine::Logger& W2ELog() { return Engine::Logger::Get("Vevidu.Game.ClaimW2EPromptReward"); }

// Throws when no manager is installed, so callers can use the reference unchecked. The ladder
// claim gets here before it stores the new rung, so a missing manager does not cost the player
// that rung.
GrantManager& Grants() {
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to grant watch-to-earn rewards with");
  return *grants;
}

}  // namespace

// Each case constant is paired with the accessor of the same envelope field; a mismatched pair
// would hand the handler an empty message.
void WatchToEarnCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<ClaimAdLadderRewardCommand>(Envelope::kClaimAdLadderReward, &Envelope::claim_ad_ladder_reward);
  registry.Register<ClaimW2EPromptReward>(Envelope::kClaimW2EPromptReward, &Envelope::claim_w2e_prompt_reward);
}

game::PlayerCommand ClaimAdLadderRewardCommand::Create(std::int32_t ladderEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_ad_ladder_reward()->set_entity_template_id(ladderEtid);
  return envelope;
}

Result ClaimAdLadderRewardCommand::ExecuteCommand(const game::ClaimAdLadderRewardCommand& command, Player& player,
                                                  const game::PlayerCommand& containingCommand,
                                                  const game::PlayerCommandBatch& /*containingBatch*/,
                                                  PlayerCommandExecutionContext& /*context*/) {
  const std::int32_t id = command.entity_template_id();
  const game::EntityTemplate* entity = player.GetEntityTemplateById(id);
  // An unknown id and an entity without a ladder get the same error, before the record is touched.
  if (entity == nullptr || !entity->components().has_ad_ladder())
    return Result::FromResult(game::PlayerCommandResultError("Provided entity template had no ladder"));
  const game::AdLadderComponent& ladder = entity->components().ad_ladder();
  // The period is judged at the time the command carries, and the same moment starts a new period
  // and goes to the grants.
  const Common::DateTime now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));

  // A working copy: the record changes only in the last step. A fresh one has current_tier 0 by
  // default, so a new period pays the first rung.
  game::AdLadderState state;
  if (const game::AdLadderState* stored = player.GetAdLadderState(id);
      stored != nullptr && AdLadderPeriod::IsRunningForClaim(*stored, ladder, now))
    state = *stored;
  else
    *state.mutable_begin_claim_time() = game::ToTimestamp(now);  // a stale state is replaced, not changed
  // This also guards the tier lookup below: with three rungs the valid indexes are 0 to 2, and a
  // current_tier of 3 ends here.
  if (state.current_tier() >= ladder.tiers_size()) {
    // Every rung of the period is claimed (a repeated tap): it pays nothing and leaves the record as it was.
    Engine::Logger::Get("Vevidu.Game.ClaimAdLadderRewardCommand")
        .Warn("Tried claim  ad, but we were out of rewards, ladder " + std::to_string(id));
    return Result::FromResult(game::PlayerCommandResultOK());
  }

  // Pays the rung before moving on. With rungs of 100, 250 and 500 coins and current_tier 1, it
  // pays 250 and stores 2. If granting throws, the stored rung stays as it was.
  Grants().ProcessGrants(ladder.tiers(state.current_tier()).grants(), player, now,
                         GrantContext(GrantContextType::AdLadder));
  state.set_current_tier(state.current_tier() + 1);
  (*player.Record().mutable_ad_ladders())[id] = state;
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand ClaimW2EPromptReward::Create(bool didAccept) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_w2e_prompt_reward()->set_didclaim(didAccept);
  return envelope;
}

Result ClaimW2EPromptReward::ExecuteCommand(const game::ClaimW2EPromptReward& command, Player& player,
                                            const game::PlayerCommand& containingCommand,
                                            const game::PlayerCommandBatch& /*containingBatch*/,
                                            PlayerCommandExecutionContext& context) {
  const game::EntityTemplate* entity = player.GetEntityTemplateById(KnownETs::FeatureW2EPrompt);
  // Stands in when the template is missing, so tuning and grant read as their message defaults. It
  // is static because components is a reference and must not outlive what it refers to.
  static const game::ComponentSet kNone;
  const game::ComponentSet& components = entity != nullptr ? entity->components() : kNone;
  auto& records = *player.Record().mutable_forced_presentations();
  // The map creates a default entry on the first use, so a player without earlier pacing needs no
  // special case.
  game::ForcedPresentationState& pacing = records[KnownETs::FeatureW2EPrompt];

  if (command.didclaim()) {
    const Common::DateTime now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
    // The start-up delay never blocks a claim.
    const game::AdPromptResult verdict = PlayerAdPrompt::ShouldShow(
        player, components.ad_tuning(), KnownETs::FeatureW2EPrompt, now, std::numeric_limits<float>::max());
    // A refusal returns before the pacing is reset, so a claim made too soon does not push the
    // next allowed one further away.
    if (!verdict.ShouldShow) {
      W2ELog().Error("Player couldn't be granted rewards successfully - they claimed too soon");
      return Result::FromResult(game::PlayerCommandResultError("Couldn't process ad rewards"));
    }
    Grants().ProcessGrant(components.w2e_prompt().grant(), player, now, nullptr, GrantContext(GrantContextType::W2E));
  }
  // Reached by a declined prompt and by a paid claim alike; both start the waiting counts again
  // from zero.
  pacing.set_levels_since_last_forced_interstitial(0);
  pacing.set_turns_since_last_forced_interstitial(0);
  *pacing.mutable_last_forced_interstitial() = game::ToTimestamp(context.CurrentTime);
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
