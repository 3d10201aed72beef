/*
 * Selects the race mode configuration that applies at a given time, and computes the tier rotation
 * and the bots' finishing times. Configurations are tried in list order, first against their
 * requirements and then against their recurring window, whose opening is derived from the count of
 * elapsed periods. The outcome is an index, which can be turned back into a configuration later.
 * No state is kept here, and the time is passed in as Unix seconds.
 */
#include "schema/game/competitions/RaceModeComponent.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

// Whole periods since `start_time`, rounded down in single precision.
std::int32_t PeriodsElapsed(const RaceModeSchedule& schedule, std::int64_t nowUnixSeconds) {
  if (schedule.recur_duration() == 0) return 0;
  const float periods = std::floor(static_cast<float>(nowUnixSeconds - schedule.start_time()) /
                                   static_cast<float>(schedule.recur_duration()));
  if (!std::isfinite(periods)) return 0;
  // The int32 maximum becomes 2^31 as a float, so the comparison needs `>=`: a value equal to it
  // is already out of range, and casting such a float is undefined behaviour.
  if (periods >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (periods <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(periods);
}

}  // namespace

bool IsInWindow(const RaceModeSchedule& schedule, std::int64_t nowUnixSeconds) {
  // With start 1000, duration 100 and period 1000, the instant 50 gives floor(-0.95) = -1, so the
  // window tested runs from 0 to 100.
  const std::int64_t opens =
      schedule.start_time() + PeriodsElapsed(schedule, nowUnixSeconds) * schedule.recur_duration();
  const std::int64_t closes = opens + schedule.duration();
  return opens <= nowUnixSeconds && nowUnixSeconds <= closes;
}

std::int32_t GetConfigIndex(const RaceModeComponent& component, const RequirementCheck& requirements,
                            std::int64_t nowUnixSeconds) {
  for (int i = 0; i < component.configs_size(); ++i) {
    const RaceModeConfig& config = component.configs(i);
    if (!requirements.Passes(config.requirements())) continue;
    if (config.has_schedule() && !IsInWindow(config.schedule(), nowUnixSeconds)) continue;
    return i;
  }
  return -1;
}

const RaceModeConfig* GetConfig(const RaceModeComponent& component, std::int32_t index) {
  if (index >= 0 && index < component.configs_size()) return &component.configs(index);
  return component.configs().empty() ? nullptr : &component.configs(0);
}

std::int32_t GetNextTierIndex(const RaceModeConfig& config, std::int32_t tierIndex) {
  if (config.tiers().empty()) return 0;
  const std::int32_t next = (tierIndex + 1) % config.tiers_size();
  // The remainder is negative for an index below -1: with 3 tiers, -3 gives -2 % 3 = -2, and
  // adding 3 makes it 1.
  return next < 0 ? next + config.tiers_size() : next;
}

std::int64_t GetBotWinMinutes(const RaceModeConfig& config, const RaceModeTier& tier,
                              const google::protobuf::RepeatedField<std::int64_t>& botIds) {
  const std::int64_t pace = static_cast<std::int64_t>(config.mins_per_goal()) * tier.goal();
  const std::int64_t offset = botIds.empty() ? 1 : static_cast<std::int32_t>(botIds.Get(0)) % 10;
  return pace + offset;
}

}  // namespace game
