/*
 * Works out when a group of achievements moves to its next set, which achievements enter it,
 * whether its reward can be claimed and when its notifications fall. State is only read here:
 * PlanAchievementGroupRefresh returns an action, and applying it is left to the caller. Time
 * questions go through ScheduleAt with the moment passed in, while rolls, requirement checks and
 * completion arrive as arguments. Draw picks while the state still holds the outgoing set, because
 * the repeat ban reads its active list and the recency preference its counters.
 */
#include "schema/game/progression/AchievementGroupComponent.h"

#include <algorithm>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "schema/game/progression/AchievementGroupState.h"
#include "schema/game/templates/DateInstant.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;

// Days ahead in which the daily notifications are looked for.
constexpr int NotificationSearchDays = 366;
// A cap, not a promise: a group with fewer active days inside the search span gets fewer.
constexpr int NotificationsPerGroup = 4;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AchievementGroupComponent"); }

// Empty when the group has no running schedule, as with all durations zero, so callers test it
// before use. An exception from a bad alternative start date passes through here to them.
std::optional<AchievementGroupSchedule> ScheduleAt(const AchievementGroupComponent& group, DateTime now) {
  return GetAchievementGroupSchedule(group, GetGroupStartTime(group), now);
}

template <class List>
bool Contains(const List& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Picked within the last `min_repeat_count` activations.
bool IsRecent(const AchievementGroupComponent& group, const AchievementGroupState* state, std::int32_t etid) {
  if (state == nullptr) return false;
  const auto found = state->last_seen_counter().find(etid);
  // The comparison is strict: with a minimum of 2, counters 0 and 1 are recent and 2 is not. A
  // member without a counter is never recent.
  return found != state->last_seen_counter().end() && found->second < group.min_repeat_count();
}

// Keeps the order of `members`, which decides the required pick and what a drawn index means. The
// result points into `members`, so that vector must stay unchanged while the list is in use.
std::vector<const AchievementGroupMember*> EligibleMembers(const AchievementGroupComponent& group,
                                                           const std::vector<AchievementGroupMember>& members,
                                                           const AchievementGroupState* state,
                                                           const RequirementCheck& requirements,
                                                           const std::vector<std::int32_t>& picked) {
  std::vector<const AchievementGroupMember*> eligible;
  for (const AchievementGroupMember& member : members) {
    if (member.achievement == nullptr || !requirements.Passes(member.achievement->requirements())) continue;
    // Applies even with `allow_repeats`, which only lets the outgoing set return and never puts
    // one achievement twice in the new one.
    if (Contains(picked, member.etid)) continue;
    if (!group.allow_repeats() && state != nullptr && Contains(state->active_achievement_etids(), member.etid)) {
      continue;
    }
    eligible.push_back(&member);
  }
  return eligible;
}

std::optional<std::int32_t> PickOne(const AchievementGroupComponent& group,
                                    const std::vector<const AchievementGroupMember*>& eligible,
                                    const AchievementGroupState* state, const RollExclusive& roll) {
  // A required member wins without a roll and regardless of recency; with several, the first in
  // list order is taken and the next one follows on the next pick.
  for (const AchievementGroupMember* member : eligible) {
    if (member->achievement->required_in_group()) return member->etid;
  }
  if (eligible.empty()) return std::nullopt;
  std::vector<const AchievementGroupMember*> preferred;
  for (const AchievementGroupMember* member : eligible) {
    if (!IsRecent(group, state, member->etid)) preferred.push_back(member);
  }
  // Recency is a preference, not a ban: when every candidate is recent, all of them compete again.
  const auto& pool = preferred.empty() ? eligible : preferred;
  const std::int32_t drawn = roll(0, static_cast<std::int32_t>(pool.size()));
  // The clamp keeps an out-of-range roll inside the pool: with 3 members, -1 gives index 0 and 5
  // gives index 2. The pool cannot be empty here, so `size() - 1` does not wrap.
  return pool[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(drawn, 0)), 0, pool.size() - 1)]->etid;
}

}  // namespace

DateTime GetGroupStartTime(const AchievementGroupComponent& group) {
  if (!group.has_alt_start_time()) {
    return Vevidu::Common::DateTimeExtensions::FromUnixTime(group.start_timestamp());
  }
  return ToUtcInstant(group.alt_start_time());
}

// all_of is true for an empty list, so both callers in this file test for emptiness first.
bool AreActiveAchievementsComplete(const AchievementGroupState& state, const AchievementCompletion& isComplete) {
  return std::all_of(state.active_achievement_etids().begin(), state.active_achievement_etids().end(), isComplete);
}

AchievementGroupRefresh PlanAchievementGroupRefresh(const AchievementGroupComponent& group,
                                                    const AchievementGroupState* state, DateTime now,
                                                    const RequirementCheck& requirements,
                                                    const AchievementCompletion& isComplete) {
  AchievementGroupRefresh refresh;
  // Requirements come before the schedule, so a group that is switched off loses its state even
  // when no refresh is due. Without a state the action stays None.
  if (!requirements.Passes(group.requirements())) {
    if (state != nullptr) refresh.action = AchievementGroupRefreshAction::RemoveState;
    return refresh;
  }
  const auto schedule = ScheduleAt(group, now);
  if (!schedule) return refresh;
  // An empty set holds nothing back: it can pay no reward.
  const bool allComplete = state != nullptr && !state->active_achievement_etids().empty() &&
                           AreActiveAchievementsComplete(*state, isComplete);
  // From here up, None leaves `refreshAt` and `picks` at their defaults; read them only after
  // checking the action.
  if (!IsAchievementGroupRefreshDue(state, group, allComplete, now)) return refresh;
  refresh.refreshAt = schedule->RefreshAt;
  if (schedule->InCooldown) {
    refresh.action = AchievementGroupRefreshAction::Clear;
  } else {
    refresh.action = AchievementGroupRefreshAction::Activate;
    refresh.picks = std::max(1, group.num_achievements());
  }
  return refresh;
}

std::vector<std::int32_t> PickGroupAchievements(const AchievementGroupComponent& group,
                                                const std::vector<AchievementGroupMember>& members,
                                                const AchievementGroupState* state,
                                                const RequirementCheck& requirements, const RollExclusive& roll) {
  return PickGroupAchievements(group, members, state, requirements, roll, std::max(1, group.num_achievements()));
}

std::vector<std::int32_t> PickGroupAchievements(const AchievementGroupComponent& group,
                                                const std::vector<AchievementGroupMember>& members,
                                                const AchievementGroupState* state,
                                                const RequirementCheck& requirements, const RollExclusive& roll,
                                                int count) {
  std::vector<std::int32_t> picks;
  // The cast keeps the comparison signed, so a zero or negative `count` yields no picks and no
  // error. Candidates are rebuilt on each pass because each pick shrinks them.
  while (static_cast<int>(picks.size()) < count) {
    const auto pick = PickOne(group, EligibleMembers(group, members, state, requirements, picks), state, roll);
    if (!pick) {
      // Later picks of the slot could only find fewer members.
      Log().Error("No valid achievements to pick from");
      break;
    }
    picks.push_back(*pick);
  }
  return picks;
}

std::optional<std::string> CheckGroupRewardClaim(const AchievementGroupComponent* group,
                                                 const AchievementGroupState* state,
                                                 const AchievementCompletion& isComplete) {
  // The order decides which reason is reported: a claimed reward is named even if the component is
  // null too.
  if (state == nullptr) return "missing achievement group state";
  if (state->group_reward_claimed()) return "achievement group state reward already claimed";
  if (group == nullptr) return "null achievement group component";
  // A cleared set has nothing to complete: paying for it would pay every cooldown for nothing.
  if (state->active_achievement_etids().empty() || !AreActiveAchievementsComplete(*state, isComplete))
    return "achievement in group not complete";
  return std::nullopt;
}

std::optional<DateTime> GetNextGroupStartTime(const AchievementGroupComponent& group,
                                              const AchievementGroupState* state, DateTime now) {
  const auto schedule = ScheduleAt(group, now);
  if (!schedule) return std::nullopt;
  if (state != nullptr && !state->active_achievement_etids().empty()) return ToDateTime(state->refresh_timestamp());
  const DateTime activeEnd = schedule->CycleStart.AddSeconds(group.group_duration());
  if (!schedule->InCooldown) {
    // RefreshAt lies one second past the end of an active slot, so a slot ending at 1200 refreshes
    // at 1201 and 1200 is returned.
    const DateTime slotEnd = schedule->RefreshAt.AddSeconds(-1);
    if (slotEnd < activeEnd) return slotEnd;
  }
  // Reached in the cooldown and in the last slot, after which no further slot starts in this
  // cycle. The sum is taken in double, so two large integer durations cannot overflow.
  return schedule->CycleStart.AddSeconds(static_cast<double>(group.group_duration()) + group.group_cooldown());
}

std::vector<AchievementGroupNotification> GetDailyGroupNotifications(
    const std::vector<const AchievementGroupComponent*>& groups, const RequirementCheck& requirements, DateTime nowUtc,
    const RollInclusive& spread) {
  std::vector<AchievementGroupNotification> notifications;
  for (const AchievementGroupComponent* group : groups) {
    // Ends the whole list rather than skipping the group, so the order of `groups` matters.
    if (group == nullptr || !requirements.Passes(group->requirements()) || group->daily_notif_trigger_offset() < 1) {
      break;
    }
    // Drawn once, outside the day loop, so all of a group's notifications share one time of day;
    // without a random time `spread` is not called.
    const std::int32_t offset =
        group->notif_random_time() > 0 ? spread(-group->notif_random_time(), group->notif_random_time()) : 0;
    const DateTime base = nowUtc.Date().AddSeconds(static_cast<double>(group->daily_notif_trigger_offset()) + offset);
    int found = 0;
    for (int day = 1; day <= NotificationSearchDays && found < NotificationsPerGroup; ++day) {
      // The day is added before the conversion, so each date is converted to UTC on its own.
      const DateTime utc = WallClockToUtc(base.AddDays(day), group->notif_local_time());
      const auto schedule = ScheduleAt(*group, utc);
      // Such days do not count towards the cap. A group that never runs uses up the search and
      // adds nothing, but the groups after it still get their turn.
      if (!schedule || schedule->InCooldown) continue;
      notifications.push_back({group, utc});
      ++found;
    }
  }
  return notifications;
}

}  // namespace game
