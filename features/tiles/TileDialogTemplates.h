#pragma once

namespace Vevidu::Game {

// Registers the object templates of the tile equip dialog, the collection
// level ladder and the tile-set reveal.
void RegisterTileDialogTemplates();

}  // namespace Vevidu::Game
