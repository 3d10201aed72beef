#pragma once

namespace Vevidu::Game {

// The temple's view assets, drawn in code: the screen ("UI/Screens/Temple"),
// its three dialogs under "UI/Temple/" and the HUD button.
void RegisterTempleTemplates();

}  // namespace Vevidu::Game
