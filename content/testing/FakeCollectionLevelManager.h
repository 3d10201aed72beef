#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "content/grants/ICollectionLevelManager.h"

namespace Vevidu::Game {

// Records every tile grant; a tile-set currency grant becomes a ResourceGrant
// of `CurrencyEtid` with the grant's amount, a tile-part grant without a tile
// one TilePartGrant of `TileEtid` per unit, and one that names its tile nothing.
// A grant result handed in receives the concrete grants instead of a loot
// result. Resource changes are recorded; the level rewards are `Unlocks`.
// Use it wherever tile grants or collection levels are reached: their own
// manager is not built yet.
class FakeCollectionLevelManager : public ICollectionLevelManager {
 public:
  struct Call {
    game::Grant grant;
    IPlayer* player;
    LootTableResult* lootTableResult;
    GrantResult* grantResult;
    const GrantContext* grantContext;
  };

  void ProcessTileSetCurrencyGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                                   LootTableResult* lootTableResult, GrantResult* grantResult,
                                   const GrantContext* grantContext) override;
  void ProcessTilePartGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                            LootTableResult* lootTableResult, GrantResult* grantResult,
                            const GrantContext* grantContext) override;
  void OnResourceChanged(IPlayer& player, std::int32_t currencyEtid, std::int32_t oldAmount,
                         std::int32_t newAmount) override;
  const std::map<std::int32_t, game::CollectionLevelReward>& CollectionLevelUnlocksByLevel() const override {
    return Unlocks;
  }

  struct ResourceChange {
    std::int32_t currencyEtid;
    std::int32_t oldAmount;
    std::int32_t newAmount;
  };

  std::int32_t CurrencyEtid = 0;
  std::int32_t TileEtid = 0;
  std::vector<Call> Calls;
  std::vector<ResourceChange> ResourceChanges;
  std::map<std::int32_t, game::CollectionLevelReward> Unlocks;
};

}  // namespace Vevidu::Game
