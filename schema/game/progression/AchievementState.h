#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/time/DateTime.h"
#include "common/time/TimeZoneInfo.h"
#include "game/progression/player_achievements.pb.h"

namespace game {

// The tier arithmetic below takes the goal score of each tier, in tier order,
// as the achievements service chose and scaled it for the player.

// A record as a command stores it: nothing notified yet, created at `gameTime`.
AchievementState NewAchievementState(Vevidu::Common::DateTime gameTime);

// The most score the achievement holds: the sum of all goals with
// `tier_reset` (the score then counts from the last claim), else the last goal.
std::int32_t GetMaxGoalScore(std::span<const std::int32_t> goalScores, bool tierReset);

// The highest tier the score reaches from `tier_index` on (against the
// running sum of goals with `tier_reset`); `tier_index` - 1 when it does not
// reach the current tier, the last index when it reaches them all.
std::int32_t GetMaxClaimableTierIndex(const AchievementState& state, std::span<const std::int32_t> goalScores,
                                      bool tierReset);

// Tiers remain and the score covers the current tier's goal.
bool IsAchievementTierClaimable(const AchievementState& state, std::span<const std::int32_t> goalScores);

bool IsAchievementComplete(const AchievementState& state, std::int32_t tierCount);

// Adds to the score, never beyond `maxGoalScore`.
void AddAchievementScore(AchievementState& state, std::int32_t increment, std::int32_t maxGoalScore);

// Lowers the score to the goal of the highest tier it reaches, 0 when none.
void ResetAchievementScore(AchievementState& state, std::span<const std::int32_t> goalScores);

// Claims the current tier whose goal scored `claimedGoalScore`: the next tier
// becomes current and, with `tier_reset`, the claimed goal leaves the score
// (not below 0). True when that was the last tier, which with `recycle_tiers`
// starts the tiers over; the caller then counts the group's completion.
bool ClaimAchievementTier(AchievementState& state, std::int32_t claimedGoalScore, std::int32_t tierCount,
                          bool tierReset, bool recycleTiers);

// A fresh start at (re)activation in a group.
void ResetAchievementState(AchievementState& state);

// The goal of a tier: the locked index when one is stored and within range,
// else the first goal whose requirements pass; -1 when none passes (read as goal 0).
std::int32_t GetTierGoalIndex(const AchievementState& state, std::int32_t tierIndex,
                              const std::vector<bool>& goalRequirementsPass);

// When an end-of-day achievement's score resets: the midnight in the
// device's zone that begins the day `dayOffset` + 1 days after the local
// calendar date of `gameTime`, as a UTC instant.
Vevidu::Common::DateTime GetEndOfDayResetTime(Vevidu::Common::DateTime gameTime, std::int32_t dayOffset,
                                              const Vevidu::Common::TimeZoneInfo& deviceZone);

// The end of a seasonal occurrence that started at `start`: its own end, or
// the bought extension's end once the record says it was extended.
Vevidu::Common::DateTime GetSeasonalAchievementEnd(Vevidu::Common::DateTime start, std::int32_t durationSeconds,
                                                   const AchievementState* state);

}  // namespace game
