#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;

// The card tiles and their collection levels, as far as the chest overlay
// shows them. The tiles feature implements it.
class ITileCollection {
 public:
  // What a tile-set currency buys the player.
  struct TileSetOffer {
    const game::EntityTemplate* tileSet = nullptr;
    // The set's tiles the player does not own, or, when he owns them all, his
    // tiles that can still be upgraded.
    std::vector<std::int32_t> tiles;
    std::int32_t cheapestTileCost = 0;
    bool ownsAllTiles = false;
  };

  virtual ~ITileCollection() = default;

  // The game's collection, for views that nobody hands one (the match
  // screen's chest overlay); whoever owns it takes it out before it goes.
  static ITileCollection* Installed();
  static void Install(ITileCollection* tiles);

  // None when the resource is not the currency of a tile set.
  virtual std::optional<TileSetOffer> IsTileSetCurrency(const Player& player, std::int32_t resourceEtid) = 0;
  // Collection levels a completed tile adds (the tuning's first increase).
  virtual std::int32_t CollectionLevelIncreasePerTile() const = 0;
  virtual Engine::Task<void> DisplayTileEquipDialog(std::int32_t tileEtid, const game::EntityTemplate& tileSet) = 0;
  virtual Engine::Task<void> DisplayCollectionLevelDialog(const std::string& source, std::int32_t increase) = 0;
  // Makes the style (-1 the plain face) the player's card face.
  virtual Engine::Task<void> EquipTile(std::int32_t tileEtid) = 0;
};

}  // namespace Vevidu::Game
