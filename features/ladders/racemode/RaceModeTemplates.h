#pragma once

namespace Vevidu::Game {

// Race mode's view assets, drawn in code: the HUD button, the carousel page,
// the three dialogs under "UI/RaceMode/" with their balloons, and the
// match-end widget.
void RegisterRaceModeTemplates();

}  // namespace Vevidu::Game
