/*
 * Answers questions about score chests from the tuning and the player's saved state, without
 * changing either. The daily ladder functions first discard a state from another day, then ask
 * whether the day is capped, and only then look at the current chest. The remaining functions map
 * chest types to names and actions and check the two shop chests.
 */
#include "schema/game/match/TurnProgressChestComponent.h"

#include "schema/game/match/TurnProgressChestState.h"
#include "schema/game/progression/CosmeticsState.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;

// A missing state and one from another day count the same: today's ladder has not begun. Callers
// may dereference the state once this returns true.
bool IsTodays(const TurnProgressChestState* state, std::int32_t dayIndex) {
  return state != nullptr && state->current_day_index() == dayIndex;
}

// Compares with the threshold stored in the state, not with the tuning's goal.
bool IsCurrentChestOpen(const TurnProgressChestState& state) {
  return state.current_progress() >= state.current_threshold();
}

}  // namespace

AchievementScoreActionType GetChestOpenedAction(const std::string& chestType) {
  if (chestType == "gold") return OpenScoreChestGold;
  if (chestType == "silver") return OpenScoreChestSilver;
  return OpenScoreChestWood;
}

std::string GetChestOpenedCounterName(const std::string& chestType) { return "chest_opened_" + chestType; }

bool IsAttributedChestType(const std::string& chestType) {
  return chestType == "wood" || chestType == "silver" || chestType == "gold";
}

bool CanStillReachChest(const TurnProgressChestComponent& chests, const TurnProgressChestState* state,
                        std::int32_t dayIndex, std::int32_t chestIndex) {
  if (!IsTodays(state, dayIndex)) return true;
  if (IsTurnProgressCapped(*state, chests, dayIndex)) return false;
  // With chest 0 open the player works towards 1, so index 0 is out of reach and 1 is not.
  const std::int32_t workingTowards = state->current_chest_index() + (IsCurrentChestOpen(*state) ? 1 : 0);
  return chestIndex >= workingTowards;
}

std::optional<std::int32_t> GetPointsToNextChest(const TurnProgressChestComponent& chests,
                                                 const TurnProgressChestState* state, std::int32_t dayIndex) {
  // Must come first, since the next line reads the first ladder entry.
  if (chests.tuning().empty()) return std::nullopt;
  if (!IsTodays(state, dayIndex)) return chests.tuning(0).goal();
  if (IsTurnProgressCapped(*state, chests, dayIndex)) return std::nullopt;
  if (!IsCurrentChestOpen(*state)) return state->current_threshold() - state->current_progress();
  // The surplus is not taken off: at 130 of 100 with a next goal of 200, the answer is 200.
  const int next = state->current_chest_index() + 1;
  // Reached when the last chest is open but holds no rewards, which does not count as capped.
  if (next >= chests.tuning_size()) return std::nullopt;
  return chests.tuning(next).goal();
}

std::string GetShopRvChestState(const TurnProgressChestComponent& chests, const CosmeticsState* cosmetics,
                                DateTime now) {
  return IsShopRvChestReady(cosmetics, chests.shop_rv_chest().shop_rv_cooldown_seconds(), now) ? "active" : "cooldown";
}

std::optional<std::string> CheckShopPaidChest(const TurnProgressChestComponent& chests, std::int32_t coinsHeld) {
  // Holding exactly the cost is enough.
  if (coinsHeld < chests.shop_paid_chest().shop_cost()) return "cant afford";
  return std::nullopt;
}

}  // namespace game
