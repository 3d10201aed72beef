/*
 * Moves a player's achievement record through its tiers with arithmetic on the protobuf message,
 * reading no clock or storage of its own. The caller supplies goal scores and times, raises the
 * score up to a cap, checks that the current tier is claimable and then claims it, which advances
 * the index the other checks read. Tier reset changes what the score means, so one achievement
 * needs the same flag throughout.
 */
#include "schema/game/progression/AchievementState.h"

#include <algorithm>
#include <limits>

#include "common/time/DateTimeExtensions.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

namespace {

// Saturates instead of wrapping: callers compute in 64 bits, and a result past either end of the
// 32-bit range becomes that end.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

AchievementState NewAchievementState(DateTime gameTime) {
  AchievementState state;
  state.set_notif_tier_index(-1);
  *state.mutable_created_at() = ToTimestamp(gameTime);
  return state;
}

std::int32_t GetMaxGoalScore(std::span<const std::int32_t> goalScores, bool tierReset) {
  if (goalScores.empty()) return 0;
  if (!tierReset) return goalScores.back();
  std::int64_t sum = 0;
  for (const std::int32_t goal : goalScores) sum += goal;
  return Clamp32(sum);
}

std::int32_t GetMaxClaimableTierIndex(const AchievementState& state, std::span<const std::int32_t> goalScores,
                                      bool tierReset) {
  const auto tierCount = static_cast<std::int32_t>(goalScores.size());
  std::int64_t needed = 0;
  // Starts at the current tier, so with tier reset the sum leaves out claimed goals: goals 10, 20,
  // 30 from tier 1 with score 20 need 20, then 50, and give 1. A completed record skips the loop
  // and gets the last index.
  for (std::int32_t tier = std::max(state.tier_index(), 0); tier < tierCount; ++tier) {
    needed = tierReset ? needed + goalScores[tier] : goalScores[tier];
    if (state.score() < needed) return tier - 1;
  }
  return tierCount - 1;
}

bool IsAchievementTierClaimable(const AchievementState& state, std::span<const std::int32_t> goalScores) {
  const auto tierCount = static_cast<std::int32_t>(goalScores.size());
  if (state.tier_index() < 0 || state.tier_index() >= tierCount) return false;
  // Tier reset needs no running sum here, because claimed goals have already left the score.
  return state.score() >= goalScores[state.tier_index()];
}

bool IsAchievementComplete(const AchievementState& state, std::int32_t tierCount) {
  return state.tier_index() >= tierCount;
}

void AddAchievementScore(AchievementState& state, std::int32_t increment, std::int32_t maxGoalScore) {
  state.set_score(Clamp32(std::min<std::int64_t>(static_cast<std::int64_t>(state.score()) + increment, maxGoalScore)));
}

void ResetAchievementScore(AchievementState& state, std::span<const std::int32_t> goalScores) {
  std::int32_t kept = 0;
  for (const std::int32_t goal : goalScores) {
    if (state.score() >= goal) kept = goal;
  }
  // With positive goals, the minimum matters for a negative score: no goal is reached, so kept is
  // 0, and the score stays as it is instead of rising.
  state.set_score(std::min(kept, state.score()));
}

// Does not check that the score covers the goal, so ask IsAchievementTierClaimable first.
bool ClaimAchievementTier(AchievementState& state, std::int32_t claimedGoalScore, std::int32_t tierCount,
                          bool tierReset, bool recycleTiers) {
  // Must run before the index advances, or it would record the next tier.
  state.set_last_claimed_tier_index(state.tier_index());
  state.set_tier_index(Clamp32(static_cast<std::int64_t>(state.tier_index()) + 1));
  if (tierReset)
    state.set_score(Clamp32(std::max<std::int64_t>(static_cast<std::int64_t>(state.score()) - claimedGoalScore, 0)));
  if (state.tier_index() < tierCount) return false;
  if (recycleTiers) {
    state.set_tier_index(0);
    state.set_last_claimed_tier_index(-1);
    state.set_next_claimable_tier_index(-1);
  }
  return true;
}

void ResetAchievementState(AchievementState& state) {
  state.set_last_claimed_tier_index(-1);
  state.set_next_claimable_tier_index(-1);
  state.set_score(0);
  state.set_tier_index(0);
  state.set_notif_tier_index(-1);
  state.clear_locked_in_tier_goals();
}

std::int32_t GetTierGoalIndex(const AchievementState& state, std::int32_t tierIndex,
                              const std::vector<bool>& goalRequirementsPass) {
  const auto goalCount = static_cast<std::int32_t>(goalRequirementsPass.size());
  const auto locked = state.locked_in_tier_goals().find(tierIndex);
  if (locked != state.locked_in_tier_goals().end() && locked->second >= 0 && locked->second < goalCount) {
    return locked->second;
  }
  const auto passing = std::find(goalRequirementsPass.begin(), goalRequirementsPass.end(), true);
  return passing == goalRequirementsPass.end() ? -1 : static_cast<std::int32_t>(passing - goalRequirementsPass.begin());
}

DateTime GetEndOfDayResetTime(DateTime gameTime, std::int32_t dayOffset,
                              const Vevidu::Common::TimeZoneInfo& deviceZone) {
  // The day and its midnight both in the device's zone: a UTC date with a
  // local midnight would put a morning score's reset in the past east of UTC.
  const DateTime localDate = deviceZone.ConvertTimeFromUtc(gameTime.ToUniversalTime()).Date();
  // Days are added to the local date before conversion, so a 23- or 25-hour day still ends at
  // midnight. For 02:00 UTC on 1 May in Los Angeles the local date is 30 April; offset 0 gives 1
  // May 00:00 there, which is 07:00 UTC.
  const DateTime localMidnight =
      DateTime::SpecifyKind(localDate.AddDays(static_cast<double>(dayOffset) + 1), DateTimeKind::Unspecified);
  return deviceZone.ConvertTimeToUtc(localMidnight);
}

DateTime GetSeasonalAchievementEnd(DateTime start, std::int32_t durationSeconds, const AchievementState* state) {
  // The extension's timestamp counts only once the flag is set; without a record the regular end
  // applies.
  if (state != nullptr && state->seasonal_did_extend()) return ToDateTime(state->seasonal_extended_end_timestamp());
  return start.AddSeconds(durationSeconds);
}

}  // namespace game
