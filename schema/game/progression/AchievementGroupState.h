#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/time/DateTime.h"
#include "game/progression/player_achievements.pb.h"
#include "game/progression/tuning_achievements.pb.h"

namespace game {

// Where a group's schedule stands at a moment: in the quiet part of its cycle
// (the set is cleared until the next cycle) or in the active part (a set is
// picked until the next set's turn).
struct AchievementGroupSchedule {
  bool InCooldown = false;
  Vevidu::Common::DateTime RefreshAt;
  // The start of the cycle `now` falls in.
  Vevidu::Common::DateTime CycleStart;
};

// Cycles of `group_duration` + `group_cooldown` seconds from `start` (the
// group's first cycle start as a UTC instant); the cycle number is the
// quotient taken in single precision. The active part is inclusive of its
// end. A refresh falls one second after the end of the current set of
// `achievement_duration` seconds (one set per active part when that is 0 or
// less). Nothing for a group without an active part or with a cycle of 0 or
// less: such a group is left alone.
std::optional<AchievementGroupSchedule> GetAchievementGroupSchedule(const AchievementGroupComponent& group,
                                                                    Vevidu::Common::DateTime start,
                                                                    Vevidu::Common::DateTime now);

// A refresh is due once `refresh_timestamp` has come, unless the group skips
// refreshes while its reward waits to be claimed and every achievement of the
// set is complete. A group without a record is always due.
bool IsAchievementGroupRefreshDue(const AchievementGroupState* state, const AchievementGroupComponent& group,
                                  bool allActiveComplete, Vevidu::Common::DateTime now);

// A new set: the picked achievements, a fresh reward, and the counters of
// activations since each achievement was last picked (0 for the picked ones,
// one more for every other). The picked achievements' own records are the
// caller's to reset.
void ActivateAchievementGroup(AchievementGroupState& state, std::span<const std::int32_t> pickedAchievementEtids,
                              Vevidu::Common::DateTime refreshAt);

// The cooldown: no set until `refreshAt`.
void ClearAchievementGroup(AchievementGroupState& state, Vevidu::Common::DateTime refreshAt);

// Swaps achievements of the set: an added one takes the place of the removed
// one at the same list position when that one is in the set, else goes to
// the end; removed ones leave. Counters: -1 for added and 0 for removed ones,
// then every entry grows by 1.
void ReplaceAchievementsInGroup(AchievementGroupState& state, std::span<const std::int32_t> removeAchievementEtids,
                                std::span<const std::int32_t> addAchievementEtids);

}  // namespace game
