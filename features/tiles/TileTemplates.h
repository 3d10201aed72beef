#pragma once

#include "engine/math/Color.h"

namespace Vevidu::Game {

// The gold of the tile dialogs' level lines, gains and tile marks: dark enough for 4.5:1 on the panel
// and 3:1 on a tile's face.
inline const Engine::Color kTileGoldInk(0.55F, 0.36F, 0.02F);

// Registers the object templates of the tile prompts; the shell calls it at boot.
void RegisterTileTemplates();

}  // namespace Vevidu::Game
