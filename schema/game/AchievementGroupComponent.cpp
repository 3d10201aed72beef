/*
 * Plans and carries out the rotation of achievement groups that repeat in cycles of an active part
 * and a cooldown. GetGroupSchedule places a moment in its cycle; the refresh plan, the next-start
 * query and the notifications are built on it. When a plan says Activate, PickGroupAchievements
 * has to run against the old state before ActivateAchievementGroupPicks overwrites it, because the
 * old active list and counters steer the choice. Schedule times are Unix seconds in UTC, and
 * calendar dates are converted on the way in.
 */
#include "schema/game/AchievementGroupComponent.h"

#include <algorithm>

#include "common/TimeSpan.h"
#include "common/TimeZoneInfo.h"
#include "engine/core/Logger.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeSpan;
using Vevidu::Common::TimeZoneInfo;

// Days ahead in which the daily notifications are looked for.
constexpr int NotificationSearchDays = 366;
constexpr int NotificationsPerGroup = 4;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AchievementGroupComponent"); }

// Rounds toward negative infinity where C++ division rounds toward zero: -30 / 150 is 0 with a
// remainder of -30, which becomes -1 here. That puts a moment before the start into the cycle
// preceding it. The divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t ToUnixSeconds(DateTime utc) {
  return FloorDiv(utc.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// A wall-clock reading as UTC: read in the device's zone when `local`.
DateTime WallClockToUtc(DateTime wallClock, bool local) {
  if (!local) return DateTime::SpecifyKind(wallClock, DateTimeKind::Utc);
  return TimeZoneInfo::Local().ConvertTimeToUtc(DateTime::SpecifyKind(wallClock, DateTimeKind::Local));
}

bool Contains(const google::protobuf::RepeatedField<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Picked within the last `min_repeat_count` activations.
bool IsRecent(const AchievementGroupComponent& group, const AchievementGroupState* state, std::int32_t etid) {
  if (state == nullptr) return false;
  const auto found = state->last_seen_counter().find(etid);
  return found != state->last_seen_counter().end() && found->second < group.min_repeat_count();
}

// The pointers returned lead into `members`, which has to outlive them. Members without an
// achievement are dropped here, which is what lets PickOne dereference `achievement` unchecked.
std::vector<const AchievementGroupMember*> EligibleMembers(const AchievementGroupComponent& group,
                                                           const std::vector<AchievementGroupMember>& members,
                                                           const AchievementGroupState* state,
                                                           const IRequirementCheck& requirements,
                                                           const std::vector<std::int32_t>& picked) {
  std::vector<const AchievementGroupMember*> eligible;
  for (const AchievementGroupMember& member : members) {
    if (member.achievement == nullptr || !requirements.Passes(member.achievement->requirements())) continue;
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
  // A required member wins without a roll, the first in member order. Once picked it is no longer
  // eligible, so several required members are taken one per pass.
  for (const AchievementGroupMember* member : eligible) {
    if (member->achievement->required_in_group()) return member->etid;
  }
  if (eligible.empty()) return std::nullopt;
  std::vector<const AchievementGroupMember*> preferred;
  for (const AchievementGroupMember* member : eligible) {
    // Recency is a preference: when every eligible member is recent, the draw falls back to all of
    // them, so a small group still gets a pick.
    if (!IsRecent(group, state, member->etid)) preferred.push_back(member);
  }
  const auto& pool = preferred.empty() ? eligible : preferred;
  const std::int32_t drawn = roll(0, static_cast<std::int32_t>(pool.size()));
  // An out-of-range roll is pulled back into the pool: with three members, -2 gives the first and
  // 3 the last.
  return pool[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(drawn, 0)), 0, pool.size() - 1)]->etid;
}

}  // namespace

// The alternative date, when set, replaces the timestamp. If it is a local date, the start and
// every cycle after it depend on the device's time zone.
std::int64_t GetGroupStartTime(const AchievementGroupComponent& group) {
  if (!group.has_alt_start_time()) return group.start_timestamp();
  const Date& date = group.alt_start_time();
  const DateTime wallClock(date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second());
  return ToUnixSeconds(WallClockToUtc(wallClock, date.type() == DateType_Local));
}

// Example with start 1000, duration 100, cooldown 50 and achievement duration 30: at 1345 the
// cycle is 150 long and floor(345 / 150) = 2, so it began at 1300, is active until 1400 and
// repeats at 1450. The 45 seconds elapsed put it in slot 1, which ends at 1360. A duration or
// cycle of zero or less gives no schedule, which also keeps the divisor positive.
std::optional<AchievementGroupSchedule> GetGroupSchedule(const AchievementGroupComponent& group, std::int64_t now) {
  if (group.group_duration() <= 0) return std::nullopt;
  const std::int64_t cycle = static_cast<std::int64_t>(group.group_duration()) + group.group_cooldown();
  if (cycle <= 0) return std::nullopt;
  const std::int64_t start = GetGroupStartTime(group);

  AchievementGroupSchedule schedule;
  schedule.cycleStart = start + cycle * FloorDiv(now - start, cycle);
  schedule.activeEnd = schedule.cycleStart + group.group_duration();
  schedule.nextCycleStart = schedule.cycleStart + cycle;
  schedule.inActivePart = now <= schedule.activeEnd;
  if (group.achievement_duration() > 0) {
    schedule.slot = (now - schedule.cycleStart) / group.achievement_duration();
    // The slot end is not cut to the active part: in a cycle active from 1300 to 1400 with slots
    // of 30, slot 3 ends at 1420.
    schedule.slotEnd = schedule.cycleStart + (schedule.slot + 1) * group.achievement_duration();
  } else {
    schedule.slotEnd = schedule.activeEnd;
  }
  return schedule;
}

bool AreActiveAchievementsComplete(const AchievementGroupState& state, const AchievementCompletion& isComplete) {
  return std::all_of(state.active_achievement_etids().begin(), state.active_achievement_etids().end(), isComplete);
}

// Decides without changing the state, and the order of checks matters. Failed requirements remove
// an existing state even before its refresh time, while a missing schedule, a refresh time still
// ahead, or a complete but unclaimed group under `skip_refresh_if_claimable` leaves the action at
// its default.
AchievementGroupRefresh PlanAchievementGroupRefresh(const AchievementGroupComponent& group,
                                                    const AchievementGroupState* state, std::int64_t now,
                                                    const IRequirementCheck& requirements,
                                                    const AchievementCompletion& isComplete) {
  AchievementGroupRefresh refresh;
  if (!requirements.Passes(group.requirements())) {
    if (state != nullptr) refresh.action = AchievementGroupRefreshAction::RemoveState;
    return refresh;
  }
  const auto schedule = GetGroupSchedule(group, now);
  if (!schedule) return refresh;
  if (state != nullptr && now < state->refresh_timestamp().seconds()) return refresh;
  if (group.skip_refresh_if_claimable() && state != nullptr && !state->group_reward_claimed() &&
      AreActiveAchievementsComplete(*state, isComplete)) {
    return refresh;
  }
  if (!schedule->inActivePart) {
    refresh.action = AchievementGroupRefreshAction::Clear;
    refresh.refreshTimestamp = schedule->nextCycleStart;
    return refresh;
  }
  refresh.action = AchievementGroupRefreshAction::Activate;
  // One second past the end, because the active part includes its last second: a slot ending with
  // the active part at 1400 is refreshed at 1401, when a group with a cooldown is due to be
  // cleared.
  refresh.refreshTimestamp = schedule->slotEnd + 1;
  refresh.picks = std::max(1, group.num_achievements());
  return refresh;
}

std::vector<std::int32_t> PickGroupAchievements(const AchievementGroupComponent& group,
                                                const std::vector<AchievementGroupMember>& members,
                                                const AchievementGroupState* state,
                                                const IRequirementCheck& requirements, const RollExclusive& roll) {
  std::vector<std::int32_t> picks;
  const int count = std::max(1, group.num_achievements());
  while (static_cast<int>(picks.size()) < count) {
    // Eligibility is worked out anew on each pass with the picks so far, which keeps one call from
    // choosing the same etid twice. A shortage ends the loop, and the shorter, possibly empty list
    // is returned.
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

void ActivateAchievementGroupPicks(AchievementGroupState& state, const std::vector<std::int32_t>& picks,
                                   std::int64_t refreshTimestamp) {
  state.set_active_achievement_etid(0);
  state.clear_active_achievement_etids();
  for (std::int32_t pick : picks) state.add_active_achievement_etids(pick);
  state.mutable_refresh_timestamp()->set_seconds(refreshTimestamp);
  state.mutable_refresh_timestamp()->set_nanos(0);
  state.set_group_reward_claimed(false);
  auto& counters = *state.mutable_last_seen_counter();
  // Picks start at -1 so that the common increment leaves them at 0 and ages the rest: counters
  // {7: 0, 9: 2} with pick 9 become {7: 1, 9: 0}. IsRecent compares these ages with
  // `min_repeat_count`.
  for (std::int32_t pick : picks) counters[pick] = -1;
  for (auto& [etid, counter] : counters) ++counter;
}

// The last-seen counters are kept, so recency carries over the cooldown.
void ClearAchievementGroup(AchievementGroupState& state, std::int64_t refreshTimestamp) {
  state.set_active_achievement_etid(0);
  state.clear_active_achievement_etids();
  state.mutable_refresh_timestamp()->set_seconds(refreshTimestamp);
  state.mutable_refresh_timestamp()->set_nanos(0);
}

std::optional<std::string> CheckGroupRewardClaim(const AchievementGroupComponent* group,
                                                 const AchievementGroupState* state,
                                                 const AchievementCompletion& isComplete) {
  if (state == nullptr) return "missing achievement group state";
  if (state->group_reward_claimed()) return "achievement group state reward already claimed";
  if (group == nullptr) return "null achievement group component";
  if (!AreActiveAchievementsComplete(*state, isComplete)) return "achievement in group not complete";
  return std::nullopt;
}

std::optional<std::int64_t> GetNextGroupStartTime(const AchievementGroupComponent& group,
                                                  const AchievementGroupState* state, std::int64_t now) {
  const auto schedule = GetGroupSchedule(group, now);
  if (!schedule) return std::nullopt;
  if (state != nullptr && !state->active_achievement_etids().empty()) return state->refresh_timestamp().seconds();
  // In the last slot or the cooldown the slot end is not before the active end, so the answer is
  // the next cycle's start.
  return schedule->slotEnd < schedule->activeEnd ? schedule->slotEnd : schedule->nextCycleStart;
}

std::vector<AchievementGroupNotification> GetDailyGroupNotifications(
    const std::vector<const AchievementGroupComponent*>& groups, const IRequirementCheck& requirements, DateTime nowUtc,
    const RollInclusive& spread) {
  std::vector<AchievementGroupNotification> notifications;
  for (const AchievementGroupComponent* group : groups) {
    if (group == nullptr || !requirements.Passes(group->requirements()) || group->daily_notif_trigger_offset() < 1) {
      break;
    }
    // Rolled once per group, so its notifications all share the same shift.
    const std::int32_t offset =
        group->notif_random_time() > 0 ? spread(-group->notif_random_time(), group->notif_random_time()) : 0;
    const DateTime base = nowUtc.Date().AddSeconds(static_cast<double>(group->daily_notif_trigger_offset()) + offset);
    int found = 0;
    for (int day = 1; day <= NotificationSearchDays && found < NotificationsPerGroup; ++day) {
      // Days are added before the conversion, so a local reading keeps its hour when daylight
      // saving changes.
      const DateTime utc = WallClockToUtc(base.AddDays(day), group->notif_local_time());
      const auto schedule = GetGroupSchedule(*group, ToUnixSeconds(utc));
      if (!schedule || !schedule->inActivePart) continue;
      notifications.push_back({group, utc});
      ++found;
    }
  }
  return notifications;
}

}  // namespace game
