#pragma once

#include <cstdint>

#include <google/protobuf/repeated_field.h>

#include "game/competitions/tuning_ladders.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The schedule's window around `nowUnixSeconds` holds that instant, both ends
// included. The periods elapsed are counted in single precision, as the
// content's schedules always have been, so for long schedules a boundary can
// shift by the float rounding. A `recur_duration` of 0 leaves the one window
// that opens at `start_time`.
bool IsInWindow(const RaceModeSchedule& schedule, std::int64_t nowUnixSeconds);

// The current configuration: the position of the first one, in list order,
// whose requirements pass and whose schedule (when it has one) holds now; -1
// when none qualifies (the race mode is then inactive).
std::int32_t GetConfigIndex(const RaceModeComponent& component, const RequirementCheck& requirements,
                            std::int64_t nowUnixSeconds);

// The configuration at a stored position, else the first one; null when there is none.
const RaceModeConfig* GetConfig(const RaceModeComponent& component, std::int32_t index);

// The tier after a claimed win: the next one, and the first after the last.
std::int32_t GetNextTierIndex(const RaceModeConfig& config, std::int32_t tierIndex);

// Minutes after the race start at which a bot has won: `mins_per_goal` x the
// tier's goal, plus the first bot's id truncated to 32 bits modulo 10 (the
// remainder keeps the id's sign), or plus 1 without bots.
std::int64_t GetBotWinMinutes(const RaceModeConfig& config, const RaceModeTier& tier,
                              const google::protobuf::RepeatedField<std::int64_t>& botIds);

}  // namespace game
