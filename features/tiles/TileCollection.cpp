/*
 * Forwards the tile questions and actions of its interface to the level manager, the two dialogs
 * and the command queue. It keeps no tile data of its own, so each answer reflects what the
 * manager returns at the time of the call.
 */
#include "features/tiles/TileCollection.h"

#include <vector>

#include "features/tiles/CollectionLevelDialog.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/EquipTileCommand.h"
#include "features/tiles/TileEquipDialog.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {

std::optional<ITileCollection::TileSetOffer> TileCollection::IsTileSetCurrency(const Player& player,
                                                                               std::int32_t resourceEtid) {
  TileSetOffer offer;
  // The manager reads the player's record only; it takes the player mutable for its requirement checks.
  offer.tileSet = levels_.IsTileSetCurrency(const_cast<Player&>(player), resourceEtid, offer.tiles,
                                            offer.cheapestTileCost, offer.ownsAllTiles);
  // A null set is the manager's "no", so the other fields it was handed are dropped with the
  // offer.
  if (offer.tileSet == nullptr) return std::nullopt;
  return offer;
}

std::int32_t TileCollection::CollectionLevelIncreasePerTile() const {
  const auto& increases = levels_.CollectionLevelTuning().collection_level_increases();
  return increases.empty() ? 0 : increases[0];
}

// The coroutine holds tileSet as a reference, not a copy, so the caller's template must stay alive
// until this task has finished.
Engine::Task<void> TileCollection::DisplayTileEquipDialog(std::int32_t tileEtid, const game::EntityTemplate& tileSet) {
  co_await TileEquipDialog::Display(tileEtid, tileSet.components().tile_set());
}

Engine::Task<void> TileCollection::DisplayCollectionLevelDialog(const std::string& source, std::int32_t increase) {
  co_await CollectionLevelDialog::Display(source, increase);
}

// The record is not touched here; the queued command does its own ownership check.
Engine::Task<void> TileCollection::EquipTile(std::int32_t tileEtid) {
  co_await game::Enqueue(EquipTileCommand::Create(tileEtid));
}

}  // namespace Vevidu::Game
