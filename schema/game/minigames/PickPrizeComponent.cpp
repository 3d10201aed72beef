/*
 * Reads the pick-prize tuning against a play's record: prices, the loss and tile rolls, the loot
 * prize and the jackpot look-ups. Nothing here changes the record. Randomness comes in through a
 * roll callback, and a pick that cannot lose or has no tile to win returns before calling it, so
 * no draw is used up.
 */
#include "schema/game/minigames/PickPrizeComponent.h"

#include <algorithm>

#include "schema/game/minigames/PickPrizeState.h"

namespace game {
namespace {

constexpr std::int32_t LastPercentRoll = 99;
constexpr const char* ShownInPreview = "show";

}  // namespace

std::int32_t GetPickPrizeRetryCost(const PickPrizeComponent& pickPrize, const PickPrizeState& state) {
  return GetPickPrizePrice(pickPrize.retry_costs(), state.retry_count());
}

std::int32_t GetPickPrizePlayAgainCost(const PickPrizeComponent& pickPrize, const PickPrizeState& state) {
  return GetPickPrizePrice(pickPrize.play_again_costs(), state.completed_count());
}

bool RollPickPrizeLoss(const PickPrizeStage& stage, const PickPrizeState& state, const RollInclusive& roll) {
  if (!CanLosePickPrizeStage(state, stage)) return false;
  const std::int32_t chance = roll(stage.min_lose_chance(), stage.max_lose_chance());
  // With a drawn chance of 30, rolls 0 to 29 lose; a chance of 100 loses on every roll and 0 on
  // none.
  return roll(0, LastPercentRoll) < chance;
}

bool RollPickPrizeTile(const PickPrizeStage& stage, bool hasAssignedTile, const RollInclusive& roll) {
  if (!hasAssignedTile || stage.tile_chance() <= 0) return false;
  return roll(0, LastPercentRoll) < stage.tile_chance();
}

// The result points into `rolled` and is valid only while that vector lives unchanged.
const Grant* ChoosePickPrizeLootPrize(const std::vector<Grant>& rolled) {
  const auto resource = std::find_if(rolled.begin(), rolled.end(),
                                     [](const Grant& grant) { return grant.grant_type() == ResourceGrant; });
  if (resource != rolled.end()) return &*resource;
  return rolled.empty() ? nullptr : &rolled.front();
}

// The pointers refer to grants inside `stage`, which must outlive them.
std::vector<const Grant*> GetJackpotLootCandidates(const PickPrizeStage& stage) {
  std::vector<const Grant*> candidates;
  for (const LootTableRoll& lootRoll : stage.loot().rolls()) {
    for (const LootTableOutcome& outcome : lootRoll.outcomes()) {
      for (const Grant& grant : outcome.grants()) {
        if (grant.meta_data() == ShownInPreview) candidates.push_back(&grant);
      }
    }
  }
  return candidates;
}

std::int32_t GetNextJackpotStageNumber(const PickPrizeComponent& pickPrize, std::int32_t currentStage) {
  // Indexes count from 0 and the result from 1: with a jackpot at index 1, a current stage of 1
  // gives 2.
  for (int stage = std::max(currentStage, 0); stage < pickPrize.stages_size(); ++stage) {
    if (pickPrize.stages(stage).jackpot()) return stage + 1;
  }
  return 0;
}

}  // namespace game
