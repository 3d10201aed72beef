#pragma once

#include <cstdint>
#include <vector>

#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/tuning_pick_prize.pb.h"
#include "schema/game/templates/RandomRolls.h"

namespace game {

// The run's record rules are the state's (PickPrizeState.h); the tile
// assignment and the jackpot's featured prize use the reward features'
// reproducible generator. These read the rest of the tuning.

// Gems for retrying after a loss, by the retries made in the run.
std::int32_t GetPickPrizeRetryCost(const PickPrizeComponent& pickPrize, const PickPrizeState& state);
// Event tickets for another run during the cooldown, by the runs finished in the cycle.
std::int32_t GetPickPrizePlayAgainCost(const PickPrizeComponent& pickPrize, const PickPrizeState& state);

// The lose roll of a pick, on the player's stream "Default": a chance between
// `min_lose_chance` and `max_lose_chance`, then a roll of 0 to 99 below it
// loses. No roll at a stage that cannot be lost, or right after a loss there.
bool RollPickPrizeLoss(const PickPrizeStage& stage, const PickPrizeState& state, const RollInclusive& roll);
// The tile roll of a pick that did not lose: a roll of 0 to 99 below
// `tile_chance` wins the stage's assigned tile. No roll without one.
bool RollPickPrizeTile(const PickPrizeStage& stage, bool hasAssignedTile, const RollInclusive& roll);
// The prize of a loot roll's grants: the first resource grant, else the first grant; null for none.
const Grant* ChoosePickPrizeLootPrize(const std::vector<Grant>& rolled);

// The jackpot preview's loot candidates of a stage: every grant of its loot
// table (all rolls and outcomes) marked "show", in table order. The stage's
// assigned tile joins them when `tile_chance` is at least 1.
std::vector<const Grant*> GetJackpotLootCandidates(const PickPrizeStage& stage);
// The number, counting from 1, of the next jackpot stage at or after the
// current one; 0 when none is left.
std::int32_t GetNextJackpotStageNumber(const PickPrizeComponent& pickPrize, std::int32_t currentStage);

}  // namespace game
