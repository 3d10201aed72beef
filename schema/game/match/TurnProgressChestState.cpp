/*
 * Keeps the player's daily chest ladder and adds turn scores to it. An opened chest stays current
 * until the next score arrives; that call moves on to the next chest and carries the surplus over.
 */
#include "schema/game/match/TurnProgressChestState.h"
#include "common/SaturateInt32.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using Vevidu::Common::DateTime;

namespace {

// The goal is copied into the state, so a later tuning change does not move a chest already begun.
// The index must be within the ladder.
void BeginChest(TurnProgressChestState& state, const TurnProgressChestComponent& chests, std::int32_t index) {
  state.set_current_chest_index(index);
  state.clear_current_rewards();
  state.set_current_threshold(chests.tuning(index).goal());
}

}  // namespace

std::int32_t GetTurnProgressDayIndex(DateTime localTime) {
  const DateTime start(2023, 4, 16, localTime.Kind());
  // Whole days only: 36 hours after the start is 1.5, so index 1.
  return static_cast<std::int32_t>(std::trunc((localTime - start).TotalDays()));
}

bool IsTurnProgressCapped(const TurnProgressChestState& state, const TurnProgressChestComponent& chests,
                          std::int32_t dayIndex) {
  return state.current_day_index() == dayIndex && state.current_chest_index() >= chests.tuning_size() - 1 &&
         !state.current_rewards().empty();
}

bool AddTurnProgress(Player& player, const TurnProgressChestComponent& chests, std::int32_t score,
                     std::int32_t dayIndex) {
  if (chests.tuning().empty()) return false;
  // Must be read before the mutable accessor creates the state. A fresh state is all zeros, so on
  // day 0 it would pass for a current one with its first chest open at 0 of 0.
  const bool isNew = !player.has_turn_progress_chest_state();
  TurnProgressChestState& state = *player.mutable_turn_progress_chest_state();
  if (isNew || state.current_day_index() != dayIndex || state.current_chest_index() < 0 ||
      state.current_chest_index() >= chests.tuning_size()) {
    state.set_current_day_index(dayIndex);
    state.set_current_progress(0);
    BeginChest(state, chests, 0);
  } else if (state.current_progress() >= state.current_threshold()) {
    if (state.current_chest_index() + 1 >= chests.tuning_size()) return false;
    // The old threshold must be subtracted before BeginChest overwrites it: 130 of 100 leaves 30
    // towards the next chest.
    state.set_current_progress(
        Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.current_progress()) - state.current_threshold()));
    BeginChest(state, chests, state.current_chest_index() + 1);
  }
  state.set_current_progress(
      Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.current_progress()) + score));
  return state.current_progress() >= state.current_threshold();
}

}  // namespace game
