/*
 * Pays the completion reward of a word stage, once per stage. Execution validates the stage
 * template and the player's stage state, marks the reward as claimed, then has the grant manager
 * process the reward list and reports the resulting grants in the command result.
 */
#include "features/words/ClaimStageRewardCommand.h"

#include <stdexcept>

#include "content/grants/GrantContext.h"
#include "features/words/WordCommandSupport.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

Engine::Task<game::PlayerCommandResult> Fail(const std::string& message) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultError(message));
}

}  // namespace

game::PlayerCommand ClaimStageRewardCommand::Create(std::int32_t entityTemplateId) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_stage_reward()->set_stage_entity_template_id(entityTemplateId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimStageRewardCommand::ExecuteCommand(
    const game::ClaimStageRewardCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const std::string id = std::to_string(command.stage_entity_template_id());
  const game::EntityTemplate* stageEt = player.GetEntityTemplateById(command.stage_entity_template_id());
  if (stageEt == nullptr) return Fail("Couldn't find entity template by id " + id);
  if (!stageEt->components().has_word_stage()) return Fail("Entity template wasn't a stage " + id);
  const std::int32_t rewardEtid = stageEt->components().word_stage().completion_reward_etid();
  // An id below 1, which includes an unset field at 0, means that the stage has no reward to
  // claim.
  if (rewardEtid < 1) return Fail("Stage had no rewards");
  game::EntityInstance* stage = player.GetStageState(*stageEt);
  if (stage == nullptr) return Fail("Couldn't find persistent state");
  // Checked before the mutable accessors below, which would otherwise create an empty stage state
  // where none exists.
  if (!stage->has_persistent_data() || !stage->persistent_data().has_word_stage()) {
    return Fail("Couldn't find stage state");
  }
  auto& stageState = *stage->mutable_persistent_data()->mutable_word_stage();
  // A stage merely started has not earned its reward.
  if (!stageState.is_completed()) return Fail("Stage was not completed");
  if (stageState.has_claimed_rewards()) return Fail("duplicate reward claimed");

  GrantManager* grants = GrantManager::Installed();
  // Throws before the claim is marked, so a missing grant manager does not use up the player's
  // reward.
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a stage reward with");
  // Marked before anything is paid, so another claim for this stage that arrives during the payout
  // is refused as a duplicate.
  stageState.set_has_claimed_rewards(true);
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // The time comes from the containing command and not from a clock read here. When the list
  // yields nothing, the result is still OK but carries no grants.
  if (const auto paid = grants->ProcessGrantList(rewardEtid, player, WordCommandTime(containingCommand),
                                                 GrantContext(GrantContextType::ClaimStageReward))) {
    auto& reported = *result.mutable_claim_stage_reward();
    for (const auto& grant : paid->FlattenedResourceGrants) *reported.add_grants() = grant;
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
