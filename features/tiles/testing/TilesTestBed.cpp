/*
 * Sets up a player over the tile content and installs a collection level manager for it in the
 * service locator. The constructor registers commands and experiments, and StartManager builds the
 * manager and pumps the loop. SetAmount and Own write straight to the record, so state can be
 * arranged before the manager starts.
 */
#include "features/tiles/testing/TilesTestBed.h"

#include "common/hub/ServiceLocator.h"
#include "features/tiles/TileCommands.h"
#include "features/tiles/testing/TilesTestContent.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"

namespace Vevidu::Game::Testing {

TilesTestBed::TilesTestBed() : Bed(TilesTestContent::Pack()) {
  TileCommands::Register(Bed.Registry);
  Player().SetExperiments(std::make_unique<MapExperiments>(Variants));
}

CollectionLevelManager& TilesTestBed::StartManager() {
  // Emptied first, because the assignment to manager_ destroys the previous manager while the slot
  // would still point to it.
  ServiceLocator::SetCollectionLevelManager(nullptr);
  // The lambda reads Bots at each call, so later changes to the list are seen.
  manager_ = std::make_unique<CollectionLevelManager>([this] { return Bots; }, Seed);
  ServiceLocator::SetCollectionLevelManager(manager_.get());
  manager_->Init(Player(), Now());
  Pump();
  return *manager_;
}

void TilesTestBed::Pump() {
  // Ten rounds give work that enqueues further work a chance to finish too.
  for (int i = 0; i < 10; ++i) Bed.Loop.Pump();
}

std::int32_t TilesTestBed::Amount(std::int32_t etid) { return Player().GetResourceValue(etid, Now(), true); }

void TilesTestBed::SetAmount(std::int32_t etid, std::int32_t amount) { (*Record().mutable_wallet())[etid] = amount; }

void TilesTestBed::Own(std::int32_t styleEtid, std::int32_t level) {
  (*Record().mutable_cosmetics_state()->mutable_tile_states())[styleEtid].set_level(level);
}

}  // namespace Vevidu::Game::Testing
