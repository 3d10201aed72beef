#pragma once

#include <optional>

#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class Player;
class LootTableResult;

// The prize a won pick takes from its stage's loot. The loot is rolled as
// authored; when that roll yields nothing for this player (a tile-set currency
// that none of their tile sets takes), it is rolled again among the outcomes
// that do yield for them. Every draw comes from the player's seeded streams,
// so one record always rolls one prize.
class PickPrizeStageLoot {
 public:
  // Absent only when no outcome of the loot yields anything for this player.
  static std::optional<game::Grant> Roll(Player& player, const game::LootTableComponent& loot);
  // The loot less the outcomes that yield nothing for this player, and less the
  // rolls that keep none. Each outcome is rolled once for show to find out.
  static game::LootTableComponent Yielding(Player& player, const game::LootTableComponent& loot);

 private:
  static std::optional<game::Grant> PrizeOf(const LootTableResult& result);
  static bool Yields(Player& player, const game::LootTableComponent& loot, const game::LootTableRoll& roll,
                     const game::LootTableOutcome& outcome);
};

}  // namespace Vevidu::Game
