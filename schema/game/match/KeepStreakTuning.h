#pragma once

#include <cstdint>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/tuning_keep_streak.pb.h"
#include "game/player/tuning_global.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The entry of the global keep-streak list in force: the first whose
// requirements pass, else the first entry; null for an empty list.
const KeepStreakTuning* ChooseKeepStreakTuning(const google::protobuf::RepeatedPtrField<KeepStreakTuning>& tunings,
                                               const RequirementCheck& requirements);

// Whether a range holds the streak: from `min_streak` to `max_streak`, both
// inclusive, with a `max_streak` of 0 leaving the range open upwards.
bool HoldsStreak(const KeepStreakCost& cost, std::int32_t streak);
// The first range in list order that holds the streak: it gives the price and
// the state of the keep-streak dialog. Null when none holds it.
const KeepStreakCost* FindKeepStreakCost(const KeepStreakTuning& tuning, std::int32_t streak);
// The price of keeping that streak, 0 when no range holds it.
std::int32_t GetKeepStreakCoinCost(const KeepStreakTuning& tuning, std::int32_t streak);

// The player's price lookup: the entry in force, then its first range holding
// the streak. Sets `state` to that range's state name; without a range (or
// without entries) the price is 0 and the state empty.
std::int32_t GetKeepWinStreakCoinCost(const GlobalTuningComponent& tuning, std::int32_t streak,
                                      const RequirementCheck& requirements, std::string& state);

// The state in which the streak displays show a streak: that of the last
// range in list order holding it, "empty" when none does.
std::string GetStreakDisplayState(const KeepStreakTuning& tuning, std::int32_t streak);

// Whether the dialog offers a rewarded video instead of payment at that price.
bool OffersRewardedVideo(const KeepStreakTuning& tuning, std::int32_t price);

}  // namespace game
