/*
 * Ties each tile command class to its member of the command envelope, so that the registry can
 * pick the class from the envelope's case and hand it the matching message.
 */
#include "features/tiles/TileCommands.h"

#include "features/tiles/BuyOrUpgradeTileCommand.h"
#include "features/tiles/ClaimCollectionLevelCommand.h"
#include "features/tiles/ClearTilesBadgeCommand.h"
#include "features/tiles/EquipTileCommand.h"
#include "features/tiles/SetBotTilesCommand.h"
#include "features/tiles/SetTileCurrTotalCommand.h"
#include "features/tiles/SetTilesBadgeCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

// The case and the getter on a line must name the same envelope member. A protobuf getter for a
// member that is not set returns the default message, so a mismatched pair would compile and hand
// the command empty data.
void TileCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<BuyOrUpgradeTileCommand>(Envelope::kBuyOrUpgradeTile, &Envelope::buy_or_upgrade_tile);
  registry.Register<EquipTileCommand>(Envelope::kEquipTile, &Envelope::equip_tile);
  registry.Register<ClaimCollectionLevelCommand>(Envelope::kClaimCollectionLevel, &Envelope::claim_collection_level);
  registry.Register<SetBotTilesCommand>(Envelope::kSetBotTiles, &Envelope::set_bot_tiles);
  registry.Register<ClearTilesBadgeCommand>(Envelope::kClearTilesBadge, &Envelope::clear_tiles_badge);
  registry.Register<SetTileCurrTotalCommand>(Envelope::kSetTileCurrTotals, &Envelope::set_tile_curr_totals);
  registry.Register<SetTilesBadgeCommand>(Envelope::kSetTilesBadge, &Envelope::set_tiles_badge);
}

}  // namespace Vevidu::Game
