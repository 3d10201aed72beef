#pragma once

namespace Vevidu::Game {

// Registers the reward chest dialogs and the single-time grant dialog drawn
// in code, and installs the chest help for the match screens' chest widget.
void InstallRewardPresentation();

}  // namespace Vevidu::Game
