/*
 * Prices the keeping of a win streak and names the state to show for it. A lookup first chooses
 * one tuning entry by its requirements, then searches that entry's streak ranges. Ranges may
 * overlap, and list order settles which applies: the price takes the first match, the display
 * state the last.
 */
#include "schema/game/match/KeepStreakTuning.h"

namespace game {

const KeepStreakTuning* ChooseKeepStreakTuning(const google::protobuf::RepeatedPtrField<KeepStreakTuning>& tunings,
                                               const RequirementCheck& requirements) {
  return FindFirstPassingOrFirst(tunings, requirements);
}

bool HoldsStreak(const KeepStreakCost& cost, std::int32_t streak) {
  // A range of 5 to 0 holds 5 and 1000 but not 4; a range of 2 to 4 holds 4 but not 5.
  return cost.min_streak() <= streak && (cost.max_streak() == 0 || streak <= cost.max_streak());
}

const KeepStreakCost* FindKeepStreakCost(const KeepStreakTuning& tuning, std::int32_t streak) {
  for (const KeepStreakCost& cost : tuning.costs()) {
    if (HoldsStreak(cost, streak)) return &cost;
  }
  return nullptr;
}

std::int32_t GetKeepStreakCoinCost(const KeepStreakTuning& tuning, std::int32_t streak) {
  const KeepStreakCost* cost = FindKeepStreakCost(tuning, streak);
  // A result of 0 can mean a free range or no range; `FindKeepStreakCost` tells them apart.
  return cost != nullptr ? cost->coin_cost() : 0;
}

std::int32_t GetKeepWinStreakCoinCost(const GlobalTuningComponent& tuning, std::int32_t streak,
                                      const RequirementCheck& requirements, std::string& state) {
  // Clearing first keeps a caller's old text from surviving either early return.
  state.clear();
  const KeepStreakTuning* chosen = ChooseKeepStreakTuning(tuning.keep_streak_tuning(), requirements);
  if (chosen == nullptr) return 0;
  const KeepStreakCost* cost = FindKeepStreakCost(*chosen, streak);
  if (cost == nullptr) return 0;
  state = cost->streak_state_switch();
  return cost->coin_cost();
}

std::string GetStreakDisplayState(const KeepStreakTuning& tuning, std::int32_t streak) {
  const KeepStreakCost* last = nullptr;
  for (const KeepStreakCost& cost : tuning.costs()) {
    // The loop runs on after a match so that a later range replaces it: with 2 to 4 followed by 3
    // to 6, a streak of 3 shows the second range's state.
    if (HoldsStreak(cost, streak)) last = &cost;
  }
  return last != nullptr ? last->streak_state_switch() : "empty";
}

bool OffersRewardedVideo(const KeepStreakTuning& tuning, std::int32_t price) {
  // The limit is inclusive, so a price of 0 passes even when the limit is 0.
  return tuning.max_coins_for_rv() >= price;
}

}  // namespace game
