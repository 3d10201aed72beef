#pragma once

namespace Vevidu::Game {

// Points the developer tools at the shell's environment, remote
// configuration, localization and culture.
void InstallDevToolsReach();

}  // namespace Vevidu::Game
