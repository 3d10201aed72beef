// The five commands that write a group's record, with the activation step
// the activate and replace commands share.

#include <stdexcept>
#include <string>

#include "common/hub/GameTime.h"
#include "content/ET.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/achievements/AchievementCommandSupport.h"
#include "features/achievements/AchievementRecords.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/ClearAchievementGroupCommand.h"
#include "features/achievements/RemoveAchievementGroupStateCommand.h"
#include "features/achievements/ReplaceAchievementsInGroupCommand.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/progression/AchievementGroupComponent.h"
#include "schema/game/progression/AchievementGroupState.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

Engine::Logger& Log(const char* type) { return Engine::Logger::Get(std::string("Vevidu.Game.") + type); }

Common::DateTime FromUnixSeconds(std::int64_t seconds) {
  return Common::DateTime(1970, 1, 1, Common::DateTimeKind::Utc).AddSeconds(static_cast<double>(seconds));
}

std::vector<std::int32_t> Ids(const google::protobuf::RepeatedField<std::int32_t>& ids) {
  return {ids.begin(), ids.end()};
}

// Each achievement starts afresh and unseen; an unknown id is skipped.
void ActivateAchievements(Player& player, const std::vector<std::int32_t>& achievementEtids) {
  const Common::DateTime now = GameTime::Now();
  for (const std::int32_t etid : achievementEtids) {
    const game::EntityTemplate* et = FindAchievementTemplate(player, etid);
    if (et == nullptr) continue;
    game::AchievementState& state = GetOrCreateAchievementState(player, etid, now);
    game::ResetForGroupActivation(et->components().achievement(), state,
                                  MakeAchievementContext(player, *et, &state, now));
    (*player.Record().mutable_flags())[game::GetAchievementSeenFlagName(ET::GetName(etid))] = 0;
  }
}

game::AchievementGroupState& GroupState(Player& player, std::int32_t groupEtid) {
  return (*player.Record().mutable_achievement_group_states())[groupEtid];
}

}  // namespace

game::PlayerCommand ActivateAchievementGroupCommand::Create(std::int32_t achievementGroupEtid,
                                                            const std::vector<std::int32_t>& achievementEtids,
                                                            std::int64_t refreshTimestamp) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_activate_achievement_group();
  command.set_achievement_group_etid(achievementGroupEtid);
  for (const std::int32_t etid : achievementEtids) command.add_achievement_etids(etid);
  command.set_refresh_timestamp(refreshTimestamp);
  return envelope;
}

Result ActivateAchievementGroupCommand::ExecuteCommand(const game::ActivateAchievementGroupCommand& command,
                                                       Player& player, const game::PlayerCommand&,
                                                       const game::PlayerCommandBatch&,
                                                       PlayerCommandExecutionContext&) {
  Log("ActivateAchievementGroupCommand").Info("Executing ActivateAchievementGroup command.");
  const auto picked = Ids(command.achievement_etids());
  game::ActivateAchievementGroup(GroupState(player, command.achievement_group_etid()), picked,
                                 FromUnixSeconds(command.refresh_timestamp()));
  ActivateAchievements(player, picked);
  game::RaiseGroupAchievementActivatedModelEvent(player);
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand ReplaceAchievementsInGroupCommand::Create(std::int32_t achievementGroupEtid,
                                                              const std::vector<std::int32_t>& removeAchievementEtids,
                                                              const std::vector<std::int32_t>& addAchievementEtids) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_replace_achievements_in_group();
  command.set_achievement_group_etid(achievementGroupEtid);
  for (const std::int32_t etid : removeAchievementEtids) command.add_remove_achievement_etids(etid);
  for (const std::int32_t etid : addAchievementEtids) command.add_add_achievement_etids(etid);
  return envelope;
}

Result ReplaceAchievementsInGroupCommand::ExecuteCommand(const game::ReplaceAchievementsInGroupCommand& command,
                                                         Player& player, const game::PlayerCommand&,
                                                         const game::PlayerCommandBatch&,
                                                         PlayerCommandExecutionContext&) {
  Log("ReplaceAchievementsInGroupCommand").Info("Executing ReplaceAchievementsInGroup command.");
  game::AchievementGroupState& state = GroupState(player, command.achievement_group_etid());
  const auto added = Ids(command.add_achievement_etids());
  ActivateAchievements(player, added);
  game::ReplaceAchievementsInGroup(state, Ids(command.remove_achievement_etids()), added);
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand ClearAchievementGroupCommand::Create(std::int32_t achievementGroupEtid,
                                                         std::int64_t refreshTimestamp) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_clear_achievement_group();
  command.set_achievement_group_etid(achievementGroupEtid);
  command.set_refresh_timestamp(refreshTimestamp);
  return envelope;
}

Result ClearAchievementGroupCommand::ExecuteCommand(const game::ClearAchievementGroupCommand& command, Player& player,
                                                    const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                                    PlayerCommandExecutionContext&) {
  Log("ClearAchievementGroupCommand").Info("Executing ClearAchievementGroup command.");
  game::ClearAchievementGroup(GroupState(player, command.achievement_group_etid()),
                              FromUnixSeconds(command.refresh_timestamp()));
  game::RaiseGroupAchievementClearedModelEvent(player);
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand RemoveAchievementGroupStateCommand::Create(std::int32_t achievementGroupEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_remove_achievement_group_state()->set_achievement_group_etid(achievementGroupEtid);
  return envelope;
}

Result RemoveAchievementGroupStateCommand::ExecuteCommand(const game::RemoveAchievementGroupStateCommand& command,
                                                          Player& player, const game::PlayerCommand&,
                                                          const game::PlayerCommandBatch&,
                                                          PlayerCommandExecutionContext&) {
  Log("RemoveAchievementGroupStateCommand").Info("Executing RemoveAchievementGroupState command.");
  player.Record().mutable_achievement_group_states()->erase(command.achievement_group_etid());
  return Result::FromResult(game::PlayerCommandResultOK());
}

game::PlayerCommand ClaimAchievementGroupRewardCommand::Create(std::int32_t entityTemplateId) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_achievement_group_reward()->set_entity_template_id(entityTemplateId);
  return envelope;
}

Result ClaimAchievementGroupRewardCommand::ExecuteCommand(const game::ClaimAchievementGroupRewardCommand& command,
                                                          Player& player, const game::PlayerCommand& containingCommand,
                                                          const game::PlayerCommandBatch&,
                                                          PlayerCommandExecutionContext&) {
  const std::int32_t groupEtid = command.entity_template_id();
  auto& states = *player.Record().mutable_achievement_group_states();
  const auto found = states.find(groupEtid);
  game::AchievementGroupState* state = found != states.end() ? &found->second : nullptr;
  const game::EntityTemplate* groupEt = player.GetEntityTemplateById(groupEtid);
  const game::AchievementGroupComponent* group = groupEt != nullptr && groupEt->components().has_achievement_group()
                                                     ? &groupEt->components().achievement_group()
                                                     : nullptr;
  const Common::DateTime now = GameTime::Now();
  const auto isComplete = [&player, now](std::int32_t etid) {
    const game::EntityTemplate* et = FindAchievementTemplate(player, etid);
    const game::AchievementState& achievement = GetOrCreateAchievementState(player, etid, now);
    return et != nullptr && game::IsAchievementComplete(et->components().achievement(), &achievement);
  };
  // A refusal pays nothing and changes nothing, but answers OK: a failed result would halt the whole queue, and a
  // second tap on a claim that has just been paid is no fault of the player's.
  if (const auto refusal = game::CheckGroupRewardClaim(group, state, isComplete)) {
    Log("ClaimAchievementGroupRewardCommand").Warn("Group reward not paid: " + *refusal);
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  state->set_group_reward_claimed(true);
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a group reward with");
  const GrantResult paid = grants->ProcessGrants(
      group->group_complete_rewards(), player, Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
      GrantContext(GrantContextType::AchievementGroup));
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto& reported = *result.mutable_generic_grants_command_result();
  for (const auto& grant : paid.AllGrants) *reported.add_grants() = grant;
  game::RaiseAchievementGroupRewardClaimedModelEvent(player, groupEtid, paid.AllGrants);
  return Result::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
