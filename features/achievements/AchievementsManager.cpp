/*
 * Keeps the player's achievements and groups current, plans what a reported action scores, and
 * answers questions about tiers, claims and notifications. Init sorts the templates and registers
 * for updates; the update passes then wait for readiness, create missing records, reset due scores
 * and refresh the groups. Changes to the player's data go out as enqueued commands, while queries
 * build a new context from the live record on each call. Until isReady_ is set, scoring does
 * nothing and the stand-alone and group lists come back empty.
 */
#include "features/achievements/AchievementsManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "content/grants/RandomManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/achievements/AchievementNotificationSeenCommand.h"
#include "features/achievements/AchievementRecords.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/ClaimAchievementTierRewardsCommand.h"
#include "features/achievements/ClearAchievementGroupCommand.h"
#include "features/achievements/CreateAchievementStateCommand.h"
#include "features/achievements/RemoveAchievementGroupStateCommand.h"
#include "features/achievements/ReplaceAchievementsInGroupCommand.h"
#include "features/achievements/ResetAchievementScoreCommand.h"
#include "features/achievements/ScoreAchievementCommand.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/ports/IStats.h"
#include "player/rules/ExperimentManager.h"
#include "player/rules/Feature.h"
#include "schema/game/progression/AchievementGroupComponent.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationKey.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AchievementsManager"); }

// For a template without an achievement component protobuf returns the default message, so the
// reference is valid but its fields are unset. Callers that must tell the two apart test
// has_achievement first.
const game::AchievementComponent& AchievementOf(const game::EntityTemplate& et) {
  return et.components().achievement();
}

// Stats are optional: with no service installed the event is dropped and the caller carries on.
void Count(StatsAction action, const StatsProperties& properties) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

}  // namespace

// Null both when no achievements service is installed and when the installed one is of another
// type, so callers have to test the result.
AchievementsManager* AchievementsManager::Installed() {
  return dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements());
}

AchievementsManager::AchievementsManager(Sources sources) : sources_(std::move(sources)) {}

AchievementsManager::~AchievementsManager() {
  // The update manager was given a raw pointer to this object, so it has to be withdrawn before
  // the object goes. Without Init there is nothing to withdraw.
  if (registered_) Common::UpdateManager::Instance().Deregister(this);
}

// Sorts the achievement templates into stand-alone ones and groups, and needs a current player.
// For example, group etids 0, 7, 9, 7 give one stand-alone achievement, a group 7 with two members
// and a group 9 with one. It rebuilds the lists that suspended passes iterate and that group
// pointers point into, so it must not run while either is in use.
void AchievementsManager::Init() {
  Player& player = GameState::RequirePlayer("AchievementsManager::Init");
  allAchievementEts_ = player.GetEntityTemplatesByTag(game::Achievement, false);
  achievementEts_.clear();
  achievementGroups_.clear();
  std::map<std::int32_t, std::size_t> groupByEtid;
  for (const game::EntityTemplate* et : allAchievementEts_) {
    const game::AchievementMarkers markers = game::GetAchievementMarkers(*et);
    // Seasonal achievements stay out of both sorted lists but remain in allAchievementEts_, so the
    // ready step still creates and resets their records.
    if (markers.IsSeasonalAchievement) continue;
    const std::int32_t groupEtid = AchievementOf(*et).achievement_group_etid();
    if (groupEtid == 0) {
      achievementEts_.push_back(et);
      continue;
    }
    // The map holds an index and not a pointer, since a later push_back may move the groups in
    // memory. try_emplace leaves a known group's index alone, so the size offered here counts just
    // for a new one.
    auto [found, added] = groupByEtid.try_emplace(groupEtid, achievementGroups_.size());
    // The group's template may be null here. The members are still collected under it, and readers
    // of groupEt test for null.
    if (added) achievementGroups_.push_back({player.GetEntityTemplateById(groupEtid), {}});
    achievementGroups_[found->second].achievementEts.push_back(et);
  }
  Common::UpdateManager::Instance().Register(this);
  registered_ = true;
}

// Must be called once before the achievements can become ready, even when the day is not new:
// readiness waits for the report itself, not for its value.
void AchievementsManager::SetNewDay(bool isNewDay) {
  isNewDay_ = isNewDay;
  hasNewDayReported_ = true;
}

void AchievementsManager::Update() {
  // RunUpdatePass makes the same test for callers that await it directly; testing here spares a
  // task on each update while a pass is still suspended.
  if (isUpdating_) return;
  Common::TaskExtensions::WrapErrors(RunUpdatePass());
}

// One pass at a time. A pass suspends at its commands, and an update arriving meanwhile would
// otherwise judge a record whose changes are still under way and enqueue the same commands again.
Engine::Task<void> AchievementsManager::RunUpdatePass() {
  if (isUpdating_) co_return;
  isUpdating_ = true;
  try {
    if (!isReady_) {
      // The flag is set before the ready step runs because that step scores the new day through
      // Score, which returns at once while isReady_ is false. Once true it stays true, so the
      // conditions are not tested again.
      isReady_ = CheckReady();
      if (isReady_) {
        Log().Info("Achievements are ready");
        co_await RunReadyStep();
      }
    }
    if (isReady_) co_await RefreshGroups();
  } catch (...) {
    // A failed pass must not stop the later ones.
    isUpdating_ = false;
    // Rethrown after the flag is cleared, so the awaiting caller still learns of the failure.
    throw;
  }
  isUpdating_ = false;
}

// Readiness needs the feature unlocked, a player, the maker configuration, a new-day report and
// the player's own profile. The two sources differ when left empty: without a configuration source
// the experiment manager is asked instead, but without a profile source the answer stays false.
bool AchievementsManager::CheckReady() const {
  if (!Feature::IsUnlocked(KnownETs::FeatureAchievements)) return false;
  Player* player = GameState::Player();
  if (player == nullptr) return false;
  if (sources_.makerConfigurationLoaded) {
    if (!sources_.makerConfigurationLoaded()) return false;
  } else {
    const auto* experiments = dynamic_cast<const ExperimentManager*>(player->Experiments());
    if (experiments == nullptr || !experiments->KestrowConfigLoaded()) return false;
  }
  return hasNewDayReported_ && sources_.ownProfileLoaded && sources_.ownProfileLoaded();
}

// Gives each achievement template a record and then resets the scores whose day has ended. The
// creation comes first so that the reset check sees the new record.
Engine::Task<void> AchievementsManager::RunReadyStep() {
  for (const game::EntityTemplate* et : allAchievementEts_) {
    const std::int32_t etid = et->entity_template_id();
    const game::Player* record = GameState::PlayerRecord();
    if (record == nullptr) co_return;
    if (FindAchievementState(*record, etid) == nullptr) {
      co_await game::Enqueue(CreateAchievementStateCommand::Create(etid));
      // The record is fetched again after the await, since the player's data may have been
      // replaced or unloaded while the command ran.
      record = GameState::PlayerRecord();
      if (record == nullptr) co_return;
    }
    if (game::IsEndOfDayResetDue(AchievementOf(*et), FindAchievementState(*record, etid), GameTime::Now())) {
      co_await game::Enqueue(ResetAchievementScoreCommand::Create(etid));
    }
  }
  // Scored after the loop, so a point for opening the app on a new day is not wiped by an
  // end-of-day reset. The flag is cleared before the await, so one report scores once.
  if (isNewDay_) {
    isNewDay_ = false;
    co_await Score(game::OpenAppNewDay, std::nullopt, 1);
  }
}

Engine::Task<void> AchievementsManager::RefreshGroups() {
  for (const AchievementGroup& group : achievementGroups_) {
    // Fetched anew for each group, because the previous group's command may have suspended the
    // pass and the player may be gone by now.
    Player* player = GameState::Player();
    if (player == nullptr) co_return;
    if (group.groupEt == nullptr || !group.groupEt->components().has_achievement_group()) continue;
    const auto& component = group.groupEt->components().achievement_group();
    const std::int32_t groupEtid = group.groupEt->entity_template_id();
    const auto& states = player->Record().achievement_group_states();
    const auto found = states.find(groupEtid);
    // A null state means the record holds nothing for this group yet; the planner takes that as an
    // input of its own.
    const game::AchievementGroupState* state = found != states.end() ? &found->second : nullptr;
    const Common::DateTime now = GameTime::Now();
    const game::RequirementCheck check = game::RequirementCheck::For(*player, now);
    // An etid whose template is missing or has no achievement component counts as not complete, so
    // stale content cannot make a group look finished.
    const auto isComplete = [this, player](std::int32_t etid) {
      const game::EntityTemplate* et = player->GetEntityTemplateById(etid);
      return et != nullptr && et->components().has_achievement() && IsAchievementComplete(*et);
    };
    const game::AchievementGroupRefresh plan =
        game::PlanAchievementGroupRefresh(component, state, now, check, isComplete);
    // The commands carry the refresh time in whole seconds, so a fraction of a second in the plan
    // is lost. None and RemoveState do not use it.
    const std::int64_t refreshAt = game::ToTimestamp(plan.refreshAt).seconds();
    switch (plan.action) {
      case game::AchievementGroupRefreshAction::None: break;
      case game::AchievementGroupRefreshAction::RemoveState:
        co_await game::Enqueue(RemoveAchievementGroupStateCommand::Create(groupEtid));
        break;
      case game::AchievementGroupRefreshAction::Clear:
        co_await game::Enqueue(ClearAchievementGroupCommand::Create(groupEtid, refreshAt));
        break;
      case game::AchievementGroupRefreshAction::Activate: {
        const auto picks = PickAchievementsForGroup(group, plan.picks);
        // With no picks nothing is sent, so the group's state stays as it was and a later pass
        // plans it again.
        if (!picks.empty())
          co_await game::Enqueue(ActivateAchievementGroupCommand::Create(groupEtid, picks, refreshAt));
        break;
      }
    }
  }
}

// Gathers the group's members, its recorded state and the requirements as they stand now, and
// leaves the choice to PickGroupAchievements. It changes no group state itself; the caller has to
// send the picks in a command. A missing player, or a group without its template or component,
// gives an empty list.
std::vector<std::int32_t> AchievementsManager::PickAchievementsForGroup(const AchievementGroup& group,
                                                                        int count) const {
  Player* player = GameState::Player();
  if (player == nullptr || group.groupEt == nullptr || !group.groupEt->components().has_achievement_group()) return {};
  std::vector<game::AchievementGroupMember> members;
  for (const game::EntityTemplate* et : group.achievementEts) {
    // Each member borrows its component from the template, so the list is good just for this call.
    members.push_back({et->entity_template_id(), &AchievementOf(*et)});
  }
  const auto& states = player->Record().achievement_group_states();
  const auto found = states.find(group.groupEt->entity_template_id());
  const game::AchievementGroupState* state = found != states.end() ? &found->second : nullptr;
  // The player's own seeded stream, so a restored save picks as it would have.
  const auto roll = [player](std::int32_t min, std::int32_t maxExclusive) {
    return player->Random().RollExclusive(min, maxExclusive);
  };
  return game::PickGroupAchievements(group.groupEt->components().achievement_group(), members, state,
                                     game::RequirementCheck::For(*player, GameTime::Now()), roll, count);
}

// Returns a pointer into achievementGroups_, good until Init next rebuilds that list. With
// checkRequirements the group must also have its component and pass its requirements for the
// current player. The replacement methods pass false, so a group that is already running can still
// be changed when its requirements no longer hold.
const AchievementGroup* AchievementsManager::GetAchievementGroup(std::int32_t achievementGroupEtid,
                                                                 bool checkRequirements) const {
  const auto found = std::find_if(achievementGroups_.begin(), achievementGroups_.end(), [&](const auto& group) {
    return group.groupEt != nullptr && group.groupEt->entity_template_id() == achievementGroupEtid;
  });
  if (found == achievementGroups_.end()) return nullptr;
  if (!checkRequirements) return &*found;
  Player* player = GameState::Player();
  if (player == nullptr || !found->groupEt->components().has_achievement_group()) return nullptr;
  return game::RequirementCheck::For(*player, GameTime::Now())
                 .Passes(found->groupEt->components().achievement_group().requirements())
             ? &*found
             : nullptr;
}

// Null covers both a missing player record and a group without state. The pointer leads into the
// live record, so do not hold it across a command.
const game::AchievementGroupState* AchievementsManager::GetAchievementGroupState(std::int32_t achievementGroupEtid) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return nullptr;
  const auto found = record->achievement_group_states().find(achievementGroupEtid);
  return found != record->achievement_group_states().end() ? &found->second : nullptr;
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetActiveGroupAchievementEts(
    std::int32_t achievementGroupEtid) {
  std::vector<const game::EntityTemplate*> active;
  const game::AchievementGroupState* state = GetAchievementGroupState(achievementGroupEtid);
  Player* player = GameState::Player();
  if (state == nullptr || player == nullptr) return active;
  for (const std::int32_t etid : state->active_achievement_etids()) {
    // Keeps the order of the state's list and drops etids whose template is gone. Unlike
    // GetActiveGroupAchievements, it neither waits for readiness nor checks that the achievement
    // belongs to the group.
    if (const game::EntityTemplate* et = player->GetEntityTemplateById(etid)) active.push_back(et);
  }
  return active;
}

std::optional<Common::DateTime> AchievementsManager::GetNextGroupAchievementStartTime(
    const AchievementGroup& group) const {
  if (group.groupEt == nullptr || !group.groupEt->components().has_achievement_group()) return std::nullopt;
  return game::GetNextGroupStartTime(group.groupEt->components().achievement_group(),
                                     GetAchievementGroupState(group.groupEt->entity_template_id()), GameTime::Now());
}

// Swaps the group's completed achievements for as many new picks and returns the picks. With 11,
// 12 and 13 active and the last two complete, it removes 12 and 13 and asks for two. Before
// readiness nothing counts as complete, so no command is sent.
Engine::Task<std::vector<std::int32_t>> AchievementsManager::ReplaceCompletedAchievements(
    std::int32_t achievementGroupEtid) {
  std::vector<std::int32_t> added;
  const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
  const game::Player* record = GameState::PlayerRecord();
  if (group == nullptr || record == nullptr) {
    Log().Error("No achievement group " + std::to_string(achievementGroupEtid) + " to replace achievements in");
    co_return added;
  }
  const auto found = record->achievement_group_states().find(achievementGroupEtid);
  if (found == record->achievement_group_states().end()) co_return added;
  std::vector<std::int32_t> completed;
  for (const std::int32_t etid : found->second.active_achievement_etids()) {
    const auto member = std::find_if(group->achievementEts.begin(), group->achievementEts.end(),
                                     [etid](const auto* et) { return et->entity_template_id() == etid; });
    // An active etid that is not among the group's members is passed over and stays in its slot.
    if (member != group->achievementEts.end() && IsAchievementComplete(**member)) completed.push_back(etid);
  }
  if (completed.empty()) co_return added;
  // Picked before the command runs, so the state the picker reads still lists the completed
  // achievements as active.
  added = PickAchievementsForGroup(*group, static_cast<int>(completed.size()));
  co_await game::Enqueue(ReplaceAchievementsInGroupCommand::Create(achievementGroupEtid, completed, added));
  co_return added;
}

// Returns the etid that takes the slot, or 0. Zero does not mean that nothing was sent: when no
// pick is found the command still goes out, with the old achievement to remove and an empty list
// to add.
Engine::Task<std::int32_t> AchievementsManager::ReplaceAchievement(std::int32_t achievementGroupEtid,
                                                                   std::int32_t achievementToReplace) {
  const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
  if (group == nullptr) {
    Log().Error("No achievement group " + std::to_string(achievementGroupEtid) + " to replace an achievement in");
    co_return 0;
  }
  // Before readiness nothing is active, so a swap would only empty the slot.
  if (!isReady_) co_return 0;
  const auto picks = PickAchievementsForGroup(*group, 1);
  const std::vector<std::int32_t> removed{achievementToReplace};
  co_await game::Enqueue(ReplaceAchievementsInGroupCommand::Create(achievementGroupEtid, removed, picks));
  co_return picks.empty() ? 0 : picks.front();
}

void AchievementsManager::ScheduleLocalNotifications() {
  Player* player = GameState::Player();
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (!isReady_ || player == nullptr || notifications == nullptr) return;
  std::vector<const game::AchievementGroupComponent*> groups;
  for (const AchievementGroup& group : achievementGroups_) {
    const bool hasComponent = group.groupEt != nullptr && group.groupEt->components().has_achievement_group();
    // Groups without a component go in as null, which keeps the positions in this list equal to
    // those in achievementGroups_.
    groups.push_back(hasComponent ? &group.groupEt->components().achievement_group() : nullptr);
  }
  // The platform's general generator: the spread must not move the player's streams.
  const auto spread = [](std::int32_t min, std::int32_t maxInclusive) {
    // Range is given an exclusive upper bound, so 0 to 59 is asked for as 0 and 60. The largest
    // int32 is passed unchanged, because adding one to it would overflow, which is undefined for
    // signed integers.
    return Engine::Random::Range(
        min, maxInclusive < std::numeric_limits<std::int32_t>::max() ? maxInclusive + 1 : maxInclusive);
  };
  const Common::DateTime now = GameTime::Now();
  for (const auto& notification :
       game::GetDailyGroupNotifications(groups, game::RequirementCheck::For(*player, now), now, spread)) {
    const auto& group = *notification.group;
    notifications->ScheduleLocalNotification(
        notification.utcTime, game::Localize(group.has_daily_notif() ? &group.daily_notif() : nullptr), "", "",
        game::AchievementGroupNotificationStatsId, game::AchievementGroupNotificationStatsAdditional, "");
  }
}

// The context points at the live record, or at null when the achievement has none, and takes the
// requirements at the current time. Build a new one after a command instead of keeping an old one.
// It needs a current player.
game::AchievementContext AchievementsManager::ContextFor(const game::EntityTemplate& et) const {
  Player& player = GameState::RequirePlayer("AchievementsManager");
  return MakeAchievementContext(player, et, FindAchievementState(player.Record(), et.entity_template_id()),
                                GameTime::Now());
}

// For callers that do not need to know what scored; the results of Score are dropped.
Engine::Task<void> AchievementsManager::TryScore(game::AchievementScoreActionType scoreActionType,
                                                 std::optional<game::AchievementScoreValues> scoreRequirementValues,
                                                 std::int32_t scoreInc) {
  co_await Score(scoreActionType, std::move(scoreRequirementValues), scoreInc);
}

// Plans first, then sends the changes as one command. The results come from the plan, so they hold
// the score before the command. An action reported before readiness is lost here, while
// TryScoreReportStep tells its caller to wait.
Engine::Task<std::vector<AchievementScoreResult>> AchievementsManager::Score(
    game::AchievementScoreActionType scoreActionType, std::optional<game::AchievementScoreValues> values,
    std::int32_t scoreInc) {
  if (!isReady_) co_return std::vector<AchievementScoreResult>{};
  Attempt attempt = Plan({scoreActionType, std::move(values), scoreInc});
  if (!attempt.changes.empty()) co_await game::Enqueue(ScoreAchievementCommand::Create(attempt.changes));
  co_return std::move(attempt.scored);
}

// True means the step is settled, whether or not something scored; false means it has to be
// reported again later. The step travels in the same command as its score changes, so the two are
// handed over together.
Engine::Task<bool> AchievementsManager::TryScoreReportStep(game::MatchEndReportStep step,
                                                           game::AchievementScoreActionType scoreActionType,
                                                           std::optional<game::AchievementScoreValues> values,
                                                           std::int32_t scoreInc) {
  if (!isReady_) {
    // Not ready yet, the step waits; locked, the achievements never count the match.
    if (Feature::IsUnlocked(KnownETs::FeatureAchievements)) co_return false;
    // The empty change list settles the step without scoring, so unlocking the feature later does
    // not bring this match back.
    co_await game::Enqueue(ScoreAchievementCommand::Create({}, step));
    co_return true;
  }
  const Attempt attempt = Plan({scoreActionType, std::move(values), scoreInc});
  // Sent even when nothing scores: the step is made all the same.
  co_await game::Enqueue(ScoreAchievementCommand::Create(attempt.changes, step));
  co_return true;
}

// Every change is decided on the record as it stands: an achievement's command changes its own record alone, so
// none decides another's.
AchievementsManager::Attempt AchievementsManager::Plan(const game::AchievementScoreAttempt& attempt) const {
  Attempt planned;
  for (const game::EntityTemplate* et : GetAllActiveAchievements()) {
    const game::AchievementContext context = ContextFor(*et);
    const auto& achievement = AchievementOf(*et);
    // The same context serves this test, the scoring and the old score below, so they judge the
    // achievement at one moment.
    if (!game::TakesPartInScoring(achievement, context)) continue;
    const game::AchievementScoreResult outcome =
        game::TryScoreAchievement(achievement, attempt, context, &leagueTiers_);
    game::AchievementScoreChange change;
    change.set_entity_template_id(et->entity_template_id());
    // An increment takes precedence over a reset, and an outcome with neither leaves the
    // achievement out of the command.
    if (outcome.increment) {
      // The change carries the increment, not the new total. A record at 12 that gains 3 sends 3,
      // and its result entry holds 12 and 3.
      change.set_score(*outcome.increment);
      planned.scored.push_back({et, context.state != nullptr ? context.state->score() : 0, *outcome.increment});
    } else if (outcome.resetScore) {
      // A reset goes into the command but not into the scored list, so callers of Score do not
      // hear of it.
      change.set_reset(true);
    } else {
      continue;
    }
    planned.changes.push_back(std::move(change));
  }
  return planned;
}

// Judges the requirements alone. For an achievement of a group that is not enough, since it must
// also be listed in the group's state; GetActiveGroupAchievements covers that.
bool AchievementsManager::IsAchievementActive(const game::EntityTemplate& et) const {
  if (!isReady_) return false;
  Player& player = GameState::RequirePlayer("AchievementsManager::IsAchievementActive");
  return game::RequirementCheck::For(player, GameTime::Now()).Passes(AchievementOf(et).requirements());
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetActiveAchievements() const {
  std::vector<const game::EntityTemplate*> active;
  if (!isReady_) return active;
  for (const game::EntityTemplate* et : achievementEts_) {
    if (IsAchievementActive(*et)) active.push_back(et);
  }
  return active;
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetActiveGroupAchievements() const {
  std::vector<const game::EntityTemplate*> active;
  const game::Player* record = GameState::PlayerRecord();
  if (!isReady_ || record == nullptr) return active;
  for (const AchievementGroup& group : achievementGroups_) {
    if (group.groupEt == nullptr) continue;
    const auto found = record->achievement_group_states().find(group.groupEt->entity_template_id());
    if (found == record->achievement_group_states().end()) continue;
    for (const std::int32_t etid : found->second.active_achievement_etids()) {
      // Matching against the group's members skips an etid that is still in the state but whose
      // template no longer names this group. The achievement's own requirements are not tested
      // again here.
      const auto member = std::find_if(group.achievementEts.begin(), group.achievementEts.end(),
                                       [etid](const auto* et) { return et->entity_template_id() == etid; });
      if (member != group.achievementEts.end()) active.push_back(*member);
    }
  }
  return active;
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetAllActiveAchievements() const {
  std::vector<const game::EntityTemplate*> active = GetActiveAchievements();
  const auto groups = GetActiveGroupAchievements();
  active.insert(active.end(), groups.begin(), groups.end());
  // The seasonal track is held apart from the other achievements, yet scores, claims and notifies like them.
  const SeasonalAchievementsManager* seasonal = SeasonalAchievementsManager::Installed();
  const SeasonalAchievement* season =
      seasonal != nullptr ? seasonal->GetActiveSeasonalAchievement(false, false) : nullptr;
  // Appended without testing isReady_ in this method. Scoring, the claimable count and the
  // notification list test it themselves.
  if (season != nullptr) active.push_back(&season->EntityTemplate());
  return active;
}

int AchievementsManager::GetNumClaimableAchievements() const {
  if (!isReady_) return 0;
  const auto active = GetAllActiveAchievements();
  return static_cast<int>(
      std::count_if(active.begin(), active.end(), [this](const auto* et) { return IsAchievementTierClaimable(*et); }));
}

// Returns a copy, so it stays usable after a later command. Without a record it is a default
// message, whose score and tier index read as 0.
game::AchievementState AchievementsManager::GetAchievementState(std::int32_t achievementEtid) const {
  const game::Player* record = GameState::PlayerRecord();
  const game::AchievementState* state = record != nullptr ? FindAchievementState(*record, achievementEtid) : nullptr;
  return state != nullptr ? *state : game::AchievementState();
}

std::int32_t AchievementsManager::GetGoalScore(const game::EntityTemplate& et,
                                               const game::AchievementTierGoal& goal) const {
  return game::GetGoalScore(goal, ContextFor(et));
}

const game::AchievementTierGoal* AchievementsManager::GetCurrentTierGoal(const game::EntityTemplate& et) const {
  return game::GetCurrentGoal(AchievementOf(et), ContextFor(et));
}

const game::AchievementTierGoal* AchievementsManager::GetValidTierGoal(const game::EntityTemplate& et,
                                                                       int tierIndex) const {
  return game::GetValidGoal(AchievementOf(et), tierIndex, ContextFor(et));
}

const game::AchievementTierGoal* AchievementsManager::GetPreviousTierGoal(const game::EntityTemplate& et) const {
  const game::AchievementContext context = ContextFor(et);
  const int tier = context.state != nullptr ? context.state->tier_index() : 0;
  // No record counts as tier 0, which has nothing before it; a tier index of 2 gives the goal of
  // tier 1.
  return tier == 0 ? nullptr : game::GetValidGoal(AchievementOf(et), tier - 1, context);
}

// Finds the first goal above the score, or the last tier's goal once the score has passed them
// all. With goals of 10, 20 and 35, a score of 10 gives 20 because reaching a goal moves on to the
// next, and 40 gives 35. An achievement without tiers gives -1.
std::int32_t AchievementsManager::GetNextTierGoalScore(const game::EntityTemplate& et, std::int32_t score) const {
  const auto& achievement = AchievementOf(et);
  const game::AchievementContext context = ContextFor(et);
  for (int tier = 0; tier < achievement.tiers_size(); ++tier) {
    const game::AchievementTierGoal* goal = game::GetValidGoal(achievement, tier, context);
    // A tier without a valid goal counts as 0, so a score of zero or more passes over it unless it
    // is the last tier.
    const std::int32_t goalScore = goal != nullptr ? game::GetGoalScore(*goal, context) : 0;
    if (score < goalScore || tier == achievement.tiers_size() - 1) return goalScore;
  }
  return -1;
}

std::int32_t AchievementsManager::GetMaxGoalScore(const game::EntityTemplate& et) const {
  return game::GetMaxGoalScore(AchievementOf(et), ContextFor(et));
}

int AchievementsManager::GetMaxClaimableTierIndex(const game::EntityTemplate& et) const {
  return game::GetHighestClaimableTierIndex(AchievementOf(et), ContextFor(et));
}

bool AchievementsManager::IsAchievementTierClaimable(const game::EntityTemplate& et) const {
  if (!isReady_) return false;
  const game::AchievementContext context = ContextFor(et);
  // The goal is looked up first, so an achievement whose current tier has no goal is not
  // claimable.
  return game::GetCurrentGoal(AchievementOf(et), context) != nullptr &&
         game::IsCurrentTierClaimable(AchievementOf(et), context);
}

bool AchievementsManager::IsAchievementComplete(const game::EntityTemplate& et) const {
  const game::AchievementState state = GetAchievementState(et.entity_template_id());
  // The rule is handed a state in every case, the default one when there is no record. Before
  // readiness the answer is false whatever the record says.
  return isReady_ && game::IsAchievementComplete(AchievementOf(et), &state);
}

// No value means that no claim was made; a list, even an empty one, means that the claim went
// through. The template is held by reference across the await, so it must outlive the task.
Engine::Task<std::optional<std::vector<game::Grant>>> AchievementsManager::ClaimAchievementTierRewards(
    const game::EntityTemplate& et) {
  if (!isReady_) co_return std::nullopt;
  // Read before the command runs, so the stats name the tier that was current when the claim was
  // requested.
  const int tierIndex = GetAchievementState(et.entity_template_id()).tier_index();
  if (!game::CanRequestTierClaim(AchievementOf(et), ContextFor(et))) co_return std::nullopt;
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ClaimAchievementTierRewardsCommand::Create(et.entity_template_id()));
  // A claim the command found spent pays nothing and is no claim.
  if (!result.successful() || !result.has_claim_achievement_tier_rewards_result()) co_return std::nullopt;
  const auto& reported = result.claim_achievement_tier_rewards_result().grants();
  std::vector<game::Grant> grants(reported.begin(), reported.end());
  LogClaimStats(et, tierIndex, grants);
  co_return grants;
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetAchievementNotifications() const {
  std::vector<const game::EntityTemplate*> pending;
  for (const game::EntityTemplate* et : GetAllActiveAchievements()) {
    if (!IsAchievementTierClaimable(*et)) continue;
    const int reached = GetMaxClaimableTierIndex(*et);
    // An achievement is listed once however many tiers it has passed. With tier 0 notified and
    // tier 2 reached it is pending; the seen command then stores 2, and 2 < 2 takes it off the
    // list.
    if (reached >= 0 && GetAchievementState(et->entity_template_id()).notif_tier_index() < reached) {
      pending.push_back(et);
    }
  }
  return pending;
}

Engine::Task<void> AchievementsManager::AchievementNotificationSeen(const game::EntityTemplate& et) {
  co_await game::Enqueue(AchievementNotificationSeenCommand::Create(et.entity_template_id()));
  // Logged after the command has finished, with the tier reached at that moment.
  LogCommunicationStats(et, GetMaxClaimableTierIndex(et));
}

bool AchievementsManager::IsAchievementNew(const game::EntityTemplate& et, int days) const {
  if (!AchievementOf(et).is_new()) return false;
  const game::AchievementState state = GetAchievementState(et.entity_template_id());
  const double passed = (GameTime::Now() - game::ToDateTime(state.created_at())).TotalDays();
  // The cast drops the fraction, so part of a day does not count. With days at 3, a record made
  // 2.9 days ago is still new, and at 3.0 days it is not.
  return static_cast<std::int64_t>(passed) < days;
}

// The flag's name is built from the achievement's name and not its etid, so renaming the content
// makes it unseen again. A flag that was not set reads as 0, and so does one cleared by
// ClearAchievementSeenFlag.
bool AchievementsManager::HasAchievementBeenSeen(const game::EntityTemplate& et) const {
  const Player* player = GameState::Player();
  return player != nullptr &&
         player->GetFlag(game::GetAchievementSeenFlagName(ET::GetName(et.entity_template_id())), 0) > 0;
}

void AchievementsManager::SetAchievementSeen(const game::EntityTemplate& et) {
  // Saves a command when the flag is already set, so a screen may call this on each showing.
  if (HasAchievementBeenSeen(et)) return;
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(SetFlagCommand::Create(game::GetAchievementSeenFlagName(ET::GetName(et.entity_template_id())), 1)));
}

void AchievementsManager::ClearAchievementSeenFlag(const game::EntityTemplate& et) {
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(SetFlagCommand::Create(game::GetAchievementSeenFlagName(ET::GetName(et.entity_template_id())), 0)));
}

std::string AchievementsManager::GetDescriptionString(const game::EntityTemplate& et) const {
  if (!et.components().has_achievement()) return {};
  return game::GetAchievementDescription(AchievementOf(et), ContextFor(et));
}

// Adds up the XP among the rewards and logs it with the tier. Resource grants of 50 and 25 in the
// XP currency beside 10 of another resource log 75. Without a level configuration the XP is logged
// as 0, and the claim is still counted.
void AchievementsManager::LogClaimStats(const game::EntityTemplate& et, int tierIndex,
                                        const std::vector<game::Grant>& rewards) {
  std::int64_t xp = 0;
  const Player* player = GameState::Player();
  // The cast is needed because the template lookup is not callable on a const player.
  const game::EntityTemplate* levels =
      player != nullptr ? const_cast<Player*>(player)->GetEntityTemplateById(KnownETs::FeaturePlayerLevel) : nullptr;
  if (levels != nullptr && levels->components().has_level_config()) {
    const std::int32_t xpCurrency = levels->components().level_config().xp_currency_id();
    for (const auto& grant : rewards) {
      if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == xpCurrency) {
        xp += grant.grant_amount();
      }
    }
  }
  Count(StatsAction::achievements_claim, {{StatsProp::entity_template_name, ET::GetName(et.entity_template_id())},
                                          {StatsProp::achievement_milestone, tierIndex},
                                          {StatsProp::xp_granted, xp}});
}

// Uses the same name and milestone properties as the claim event, so the two can be compared tier
// by tier.
void AchievementsManager::LogCommunicationStats(const game::EntityTemplate& et, int tierIndex) {
  Count(StatsAction::achievements_communication,
        {{StatsProp::entity_template_name, ET::GetName(et.entity_template_id())},
         {StatsProp::achievement_milestone, tierIndex}});
}

void AchievementsManager::LogLevelUpStats(int newLevel) {
  Count(StatsAction::achievements_level_up, {{StatsProp::new_value, newLevel}});
}

void AchievementsManager::LogViewScreenStats(const std::string& source) {
  Count(StatsAction::achievements_view_screen, {{StatsProp::source, source}});
}

}  // namespace Vevidu::Game
