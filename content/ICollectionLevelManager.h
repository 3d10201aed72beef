#pragma once

#include "common/DateTime.h"
#include "game/content_grants.pb.h"

namespace Vevidu::Game {

class GrantContext;
class IPlayer;
class LootTableResult;
struct GrantResult;

// The collection-level manager of the card tiles, as far as the loot roller
// uses it: it turns the two generic tile grants into concrete grants. A loot
// roll hands it a loot result and neither grant result nor context; it then
// only collects its picks into that result.
class ICollectionLevelManager {
 public:
  virtual ~ICollectionLevelManager() = default;
  // Picks a tile-set currency and an amount; the concrete ResourceGrant goes to
  // the loot result's ResourceGrants.
  virtual void ProcessTileSetCurrencyGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                                           LootTableResult* lootTableResult, GrantResult* grantResult,
                                           const GrantContext* grantContext) = 0;
  // A grant that names its tile gives its parts at once; otherwise the picked
  // TilePartGrants go to the loot result's OtherGrants.
  virtual void ProcessTilePartGrant(IPlayer& player, const game::Grant& grant, const Common::DateTime& currTime,
                                    LootTableResult* lootTableResult, GrantResult* grantResult,
                                    const GrantContext* grantContext) = 0;
};

}  // namespace Vevidu::Game
