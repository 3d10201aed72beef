/*
 * Searches by trial, from state 1 upward, for the first stream state whose next roll gives the
 * wanted index.
 */
#include "content/testing/LootStateLandingOn.h"

#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"

namespace Vevidu::Game::Testing {

std::uint32_t LootStateLandingOn(std::int32_t index, std::int32_t count) {
  // Only a match ends the loop, so `index` must be a result the roll can give: 0, 1 or 2 for a
  // count of 3.
  for (std::uint32_t state = 1;; ++state) {
    // A new record and manager for each try make the roll the first one drawn from that state.
    game::Player scratch;
    (*scratch.mutable_rng_state())[LootTableManager::LootTableRNGState] = state;
    RandomManager random;
    random.Init(scratch);
    if (random.RollExclusive(LootTableManager::LootTableRNGState, 0, count) == index) return state;
  }
}

}  // namespace Vevidu::Game::Testing
