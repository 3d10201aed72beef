#pragma once

namespace Vevidu::Game {

// Registers every template of the UI framework (dialogs, overlays, widgets)
// in the engine's template registry. The shell calls it once at start-up;
// tests call it before they open a screen.
void RegisterUiTemplates();

}  // namespace Vevidu::Game
