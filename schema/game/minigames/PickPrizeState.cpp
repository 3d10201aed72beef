/*
 * Carries a pick-prize play's record through wins, losses and retries to its exit. Only a win
 * advances the stage; a loss leaves it and remembers it, which protects the retry. Play-again
 * hands the exit count and the cooldown's end to the next play, while stage, rewards and retries
 * start afresh.
 */
#include "schema/game/minigames/PickPrizeState.h"

#include <limits>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

// Stops at the largest value instead of overflowing.
std::int32_t Incremented(std::int32_t value) {
  return value < std::numeric_limits<std::int32_t>::max() ? value + 1 : value;
}

}  // namespace

bool IsPickPrizePlayCurrent(const PickPrizeState* state, DateTime gameTime, bool playAgain) {
  if (state == nullptr || playAgain) return false;
  return !state->cooldown() || gameTime < ToDateTime(state->cooldown_timestamp());
}

PickPrizeState MakeNextPickPrizePlay(const PickPrizeState* previous, bool playAgain) {
  PickPrizeState play;
  play.set_id(previous == nullptr ? 1 : previous->id() + 1);
  if (previous != nullptr && playAgain) {
    play.set_completed_count(previous->completed_count());
    // Mutable access creates the field, so an absent end must be skipped or it would read as
    // present.
    if (previous->has_cooldown_timestamp()) *play.mutable_cooldown_timestamp() = previous->cooldown_timestamp();
  }
  return play;
}

bool IsPickPrizeComplete(const PickPrizeState& state, const PickPrizeComponent& tuning) {
  return state.stage() == tuning.stages_size();
}

bool CanLosePickPrizeStage(const PickPrizeState& state, const PickPrizeStage& stage) {
  return stage.max_lose_chance() > 0 && state.stage() != state.last_lost_stage();
}

void RecordPickPrizeLoss(PickPrizeState& state) {
  state.set_lost(true);
  state.set_last_lost_stage(state.stage());
}

void RecordPickPrizeWin(PickPrizeState& state, const Grant& reward) {
  state.set_lost(false);
  *state.add_rewards() = reward;
  state.set_stage(Incremented(state.stage()));
}

std::vector<Grant> ExitPickPrize(PickPrizeState& state, const PickPrizeComponent& tuning, DateTime gameTime) {
  std::vector<Grant> granted;
  if (!state.lost()) granted.assign(state.rewards().begin(), state.rewards().end());
  state.set_cooldown(true);
  // Tested before the count is raised below; afterwards even the first exit would see 1 and set no
  // cooldown.
  if (state.completed_count() == 0) {
    *state.mutable_cooldown_timestamp() = ToTimestamp(gameTime.AddSeconds(tuning.cooldown()));
  }
  state.set_completed_count(Incremented(state.completed_count()));
  return granted;
}

void RetryPickPrize(PickPrizeState& state) {
  // The last lost stage is kept on purpose of the rule in CanLosePickPrizeStage: it still equals
  // the current stage.
  state.set_lost(false);
  state.set_retry_count(Incremented(state.retry_count()));
}

std::int32_t GetPickPrizePrice(const google::protobuf::RepeatedPtrField<PickPrizePlayCost>& costs, std::int32_t count) {
  for (const PickPrizePlayCost& cost : costs) {
    // The first match wins, not the closest, so the entries need ascending values.
    if (cost.value() >= count) return cost.cost();
  }
  return costs.empty() ? 0 : costs.Get(costs.size() - 1).cost();
}

}  // namespace game
