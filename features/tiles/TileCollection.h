#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FlowScope.h"
#include "match/screen/ITileCollection.h"

namespace Vevidu::Game {

class CollectionLevelManager;

// The tiles as the chest overlay sees them: the manager's answers about set
// currencies and the tile dialogs it opens.
class TileCollection : public ITileCollection {
 public:
  explicit TileCollection(CollectionLevelManager& levels) : levels_(levels) {}

  CollectionLevelManager& Levels() const { return levels_; }

  std::optional<TileSetOffer> IsTileSetCurrency(const Player& player, std::int32_t resourceEtid) override;
  std::int32_t CollectionLevelIncreasePerTile() const override;
  Engine::Task<void> DisplayTileEquipDialog(std::int32_t tileEtid, const game::EntityTemplate& tileSet) override;
  Engine::Task<void> DisplayCollectionLevelDialog(const std::string& source, std::int32_t increase) override;
  Engine::Task<void> EquipTile(std::int32_t tileEtid) override;

 private:
  CollectionLevelManager& levels_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
