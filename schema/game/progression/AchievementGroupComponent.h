#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "game/progression/content_achievements.pb.h"
#include "game/progression/player_achievements.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "schema/game/templates/RandomRolls.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The group's rotation on the game clock (UTC); the schedule itself and the
// state changes of activating and clearing are the state's rules
// (AchievementGroupState.h).

// Start of the first cycle as a UTC instant: `alt_start_time` when set (read in
// UTC or local time as its type says), else `start_timestamp`. A date that
// does not exist throws Common::ArgumentOutOfRangeException.
Vevidu::Common::DateTime GetGroupStartTime(const AchievementGroupComponent& group);

// What a refresh of the group does to the player's state of it.
enum class AchievementGroupRefreshAction {
  None,
  RemoveState,  // the group is off: its state goes
  Clear,        // the cooldown: ClearAchievementGroup until `refreshAt`
  Activate,     // a new slot: `picks` fresh achievements (ActivateAchievementGroup) until `refreshAt`
};
struct AchievementGroupRefresh {
  AchievementGroupRefreshAction action = AchievementGroupRefreshAction::None;
  Vevidu::Common::DateTime refreshAt;
  int picks = 0;
};
// Whether an achievement (by template id) has every tier claimed.
using AchievementCompletion = std::function<bool(std::int32_t achievementEtid)>;
AchievementGroupRefresh PlanAchievementGroupRefresh(const AchievementGroupComponent& group,
                                                    const AchievementGroupState* state, Vevidu::Common::DateTime now,
                                                    const RequirementCheck& requirements,
                                                    const AchievementCompletion& isComplete);

// Every active achievement is complete (so is an empty list).
bool AreActiveAchievementsComplete(const AchievementGroupState& state, const AchievementCompletion& isComplete);

// A member of the group's pool, in template order.
struct AchievementGroupMember {
  std::int32_t etid = 0;
  const AchievementComponent* achievement = nullptr;
};
// The slot's picks, up to max(1, `num_achievements`): members whose own
// requirements pass, never twice, and (without `allow_repeats`) none of the
// achievements active now. A member `required_in_group` goes first; the
// others are drawn uniformly, preferring those not picked within the last
// `min_repeat_count` activations. Fewer picks, with an error logged, when the
// pool runs dry.
std::vector<std::int32_t> PickGroupAchievements(const AchievementGroupComponent& group,
                                                const std::vector<AchievementGroupMember>& members,
                                                const AchievementGroupState* state,
                                                const RequirementCheck& requirements, const RollExclusive& roll);
// The same for `count` picks, as replacing achievements of the set needs.
std::vector<std::int32_t> PickGroupAchievements(const AchievementGroupComponent& group,
                                                const std::vector<AchievementGroupMember>& members,
                                                const AchievementGroupState* state,
                                                const RequirementCheck& requirements, const RollExclusive& roll,
                                                int count);

// Why the group reward cannot be claimed; none when it can. An empty set
// (after a clear) is never complete. `group` is the
// template's component (null when it has none).
std::optional<std::string> CheckGroupRewardClaim(const AchievementGroupComponent* group,
                                                 const AchievementGroupState* state,
                                                 const AchievementCompletion& isComplete);

// When the daily views say the next achievements come: the refresh time while
// achievements are active, else the end of the current slot within the active
// part, else the next cycle start. None when the schedule never runs.
std::optional<Vevidu::Common::DateTime> GetNextGroupStartTime(const AchievementGroupComponent& group,
                                                              const AchievementGroupState* state,
                                                              Vevidu::Common::DateTime now);

// One daily local notification of a group: the localized `daily_notif` of
// `group`, no title, statistics id "daily_achievement" and value "new".
struct AchievementGroupNotification {
  const AchievementGroupComponent* group = nullptr;
  Vevidu::Common::DateTime utcTime;
};
inline constexpr const char* AchievementGroupNotificationStatsId = "daily_achievement";
inline constexpr const char* AchievementGroupNotificationStatsAdditional = "new";
// The notifications of the groups in order: four per group, on the first days
// from tomorrow whose notification time lies in an active part, looked for
// within a year. The first group that is off or has no notification time ends
// the list. `spread` draws one offset per group.
std::vector<AchievementGroupNotification> GetDailyGroupNotifications(
    const std::vector<const AchievementGroupComponent*>& groups, const RequirementCheck& requirements,
    Vevidu::Common::DateTime nowUtc, const RollInclusive& spread);

}  // namespace game
