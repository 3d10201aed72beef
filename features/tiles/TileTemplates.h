#pragma once

namespace Vevidu::Game {

// Registers the object templates of the tile prompts; the shell calls it at boot.
void RegisterTileTemplates();

}  // namespace Vevidu::Game
