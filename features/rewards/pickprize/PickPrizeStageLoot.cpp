/*
 * Turns a stage's loot table into a single grant for one player. Roll processes the table as it
 * stands and, if PrizeOf finds nothing in the result, processes the reduced table from Yielding.
 * Yielding asks Yields about each outcome separately, and Yields uses the same PrizeOf test as
 * Roll.
 */
#include "features/rewards/pickprize/PickPrizeStageLoot.h"

#include "content/grants/LootTableManager.h"
#include "content/grants/LootTableResult.h"
#include "player/Player.h"

namespace Vevidu::Game {

std::optional<game::Grant> PickPrizeStageLoot::Roll(Player& player, const game::LootTableComponent& loot) {
  if (auto prize = PrizeOf(player.Loot().Process(loot, nullptr, 1, false, game::All))) return prize;
  const game::LootTableComponent yielding = Yielding(player, loot);
  if (yielding.rolls().empty()) return std::nullopt;
  return PrizeOf(player.Loot().Process(yielding, nullptr, 1, false, game::All));
}

game::LootTableComponent PickPrizeStageLoot::Yielding(Player& player, const game::LootTableComponent& loot) {
  game::LootTableComponent yielding = loot;
  yielding.clear_rolls();
  // With three outcomes of which one yields nothing, the roll keeps two. A roll left with none is
  // dropped, and when all are dropped Roll returns no prize.
  for (const game::LootTableRoll& roll : loot.rolls()) {
    game::LootTableRoll kept = roll;
    kept.clear_outcomes();
    for (const game::LootTableOutcome& outcome : roll.outcomes()) {
      if (Yields(player, loot, roll, outcome)) *kept.add_outcomes() = outcome;
    }
    if (!kept.outcomes().empty()) *yielding.add_rolls() = kept;
  }
  return yielding;
}

// Resource grants come before other grants, and only the first is taken even if the result holds
// several.
std::optional<game::Grant> PickPrizeStageLoot::PrizeOf(const LootTableResult& result) {
  if (!result.ResourceGrants.empty()) return result.ResourceGrants.front();
  if (!result.OtherGrants.empty()) return result.OtherGrants.front();
  return std::nullopt;
}

// The outcome alone under its table's and its roll's requirements, rolled for
// show: a tile part that names its tile is not given for it.
bool PickPrizeStageLoot::Yields(Player& player, const game::LootTableComponent& loot, const game::LootTableRoll& roll,
                                const game::LootTableOutcome& outcome) {
  // Copying the table and clearing its rolls keeps everything else it carries, its requirements
  // included.
  game::LootTableComponent alone = loot;
  alone.clear_rolls();
  game::LootTableRoll& only = *alone.add_rolls();
  *only.mutable_requirements() = roll.requirements();
  only.set_roll_count(1);
  only.set_roll_type(game::All);
  *only.add_outcomes() = outcome;
  return PrizeOf(player.Loot().ForDisplay().Process(alone, nullptr, 1, false, game::All)).has_value();
}

}  // namespace Vevidu::Game
