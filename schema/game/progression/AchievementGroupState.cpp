/*
 * Works out where an achievement group stands in its repeating cycle of active time and cooldown,
 * and writes the outcome into the group's saved state. The schedule and the due check read their
 * inputs without changing them, while the activate, clear and replace functions edit the state
 * they are given. Activating and replacing share one counter scheme: entries are seeded first and
 * the whole map is aged afterwards, so the seeds already allow for that extra step.
 */
#include "schema/game/progression/AchievementGroupState.h"

#include <algorithm>
#include <cmath>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

// Runs after the seeds are written, so a seed of -1 ends as 0. Counters stop at INT32_MAX, because
// one more step would overflow a signed integer.
void AgeLastSeenCounters(AchievementGroupState& state) {
  for (auto& [etid, count] : *state.mutable_last_seen_counter()) {
    if (count < INT32_MAX) ++count;
  }
}

}  // namespace

std::optional<AchievementGroupSchedule> GetAchievementGroupSchedule(const AchievementGroupComponent& group,
                                                                    DateTime start, DateTime now) {
  // Widened to 64 bits before adding, so two large 32-bit settings cannot overflow.
  const std::int64_t period = static_cast<std::int64_t>(group.group_duration()) + group.group_cooldown();
  if (group.group_duration() <= 0 || period <= 0) return std::nullopt;
  const auto elapsed = static_cast<float>((now - start).TotalSeconds());
  // Floor rather than truncation keeps the cycle start at or before a `now` that precedes `start`:
  // with a period of 120, 10 seconds early gives cycle -1.
  const double cycle = std::floor(elapsed / static_cast<float>(period));
  const DateTime cycleStart = start.AddSeconds(static_cast<double>(period) * cycle);
  // With 100 active and 20 cooldown seconds, 345 seconds after `start` is cycle 2, begun at 240;
  // its active part ended at 340, so the refresh is at 360.
  if (cycleStart.AddSeconds(group.group_duration()) < now) {
    return AchievementGroupSchedule{true, cycleStart.AddSeconds(static_cast<double>(period)), cycleStart};
  }
  const std::int32_t setSeconds =
      group.achievement_duration() > 0 ? group.achievement_duration() : group.group_duration();
  // Continuing with sets of 30 seconds, second 250 is 10 seconds into the cycle, so set 0 and a
  // refresh at 240 + 30 + 1 = 271.
  const double set = std::floor((now - cycleStart).TotalSeconds() / setSeconds);
  return AchievementGroupSchedule{false, cycleStart.AddSeconds((set + 1) * setSeconds + 1), cycleStart};
}

bool IsAchievementGroupRefreshDue(const AchievementGroupState* state, const AchievementGroupComponent& group,
                                  bool allActiveComplete, DateTime now) {
  if (state == nullptr) return true;
  if (now < ToDateTime(state->refresh_timestamp())) return false;
  return !(group.skip_refresh_if_claimable() && !state->group_reward_claimed() && allActiveComplete);
}

void ActivateAchievementGroup(AchievementGroupState& state, std::span<const std::int32_t> pickedAchievementEtids,
                              DateTime refreshAt) {
  state.set_active_achievement_etid(0);
  state.clear_active_achievement_etids();
  for (const std::int32_t etid : pickedAchievementEtids) state.add_active_achievement_etids(etid);
  *state.mutable_refresh_timestamp() = ToTimestamp(refreshAt);
  state.set_group_reward_claimed(false);
  // Must precede the ageing call, which lifts these to 0 and the other entries by 1.
  for (const std::int32_t etid : pickedAchievementEtids) (*state.mutable_last_seen_counter())[etid] = -1;
  AgeLastSeenCounters(state);
}

// Leaves the counters and the reward flag as they are.
void ClearAchievementGroup(AchievementGroupState& state, DateTime refreshAt) {
  state.set_active_achievement_etid(0);
  state.clear_active_achievement_etids();
  *state.mutable_refresh_timestamp() = ToTimestamp(refreshAt);
}

void ReplaceAchievementsInGroup(AchievementGroupState& state, std::span<const std::int32_t> removeAchievementEtids,
                                std::span<const std::int32_t> addAchievementEtids) {
  auto& set = *state.mutable_active_achievement_etids();
  std::vector<std::int32_t> replaced;
  // Set [1, 2, 3] with 2 and 3 removed and 7 added: 7 takes the place of 2, then the second loop
  // erases 3, leaving [1, 7].
  for (std::size_t i = 0; i < addAchievementEtids.size(); ++i) {
    const auto place =
        i < removeAchievementEtids.size() ? std::find(set.begin(), set.end(), removeAchievementEtids[i]) : set.end();
    if (place != set.end()) {
      *place = addAchievementEtids[i];
      replaced.push_back(removeAchievementEtids[i]);
    } else {
      set.Add(addAchievementEtids[i]);
    }
  }
  for (const std::int32_t removed : removeAchievementEtids) {
    // Already overwritten in place; erasing by value here would also drop an etid that was removed
    // and added in the same call.
    if (std::find(replaced.begin(), replaced.end(), removed) != replaced.end()) continue;
    set.erase(std::remove(set.begin(), set.end(), removed), set.end());
  }
  auto& counters = *state.mutable_last_seen_counter();
  for (const std::int32_t added : addAchievementEtids) counters[added] = -1;
  for (const std::int32_t removed : removeAchievementEtids) counters[removed] = 0;
  AgeLastSeenCounters(state);
}

}  // namespace game
