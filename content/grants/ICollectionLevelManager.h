#pragma once

#include <cstdint>
#include <map>

#include "common/time/DateTime.h"
#include "game/progression/tuning_tiles.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class GrantContext;
class IPlayer;
class LootTableResult;
struct GrantResult;

// The collection-level manager of the card tiles, as far as content and the
// player model use it: it turns the two generic tile grants into concrete
// grants, follows changes of the tile-set currencies and knows the rewards of
// the collection levels. A loot roll hands it a loot result and neither grant
// result nor context; it then only collects its picks into that result.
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
  // Told of every change of a plain resource value; acts only for the
  // tile-set currencies (running totals and shop badges).
  virtual void OnResourceChanged(IPlayer& player, std::int32_t currencyEtid, std::int32_t oldAmount,
                                 std::int32_t newAmount) = 0;
  // The reward of each collection level that has one, by level.
  virtual const std::map<std::int32_t, game::CollectionLevelReward>& CollectionLevelUnlocksByLevel() const = 0;
  // The card tile a player (the local one, another or a bot) plays with: its
  // tile-style template and level. Until the collection levels are built no
  // player has one.
  virtual bool TryGetTileStyle(std::int64_t /*playerId*/, std::int32_t& /*tileStyleEtid*/,
                               std::int32_t& /*level*/) const {
    return false;
  }
  // Whether the style is one of the run's known styles, whose face a match may
  // draw; the plain face (-1) never is.
  virtual bool HasTileStyle(std::int32_t /*tileStyleEtid*/) const { return true; }
};

}  // namespace Vevidu::Game
