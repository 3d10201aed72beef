#pragma once

namespace Vevidu::Game {

// Registers the tutorial dialogs and overlay drawn in code, and installs the
// level-up dialog for the match screens.
void RegisterTutorialTemplates();

}  // namespace Vevidu::Game
