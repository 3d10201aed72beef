#pragma once

namespace Vevidu::Game {

// The watch-to-earn screens drawn in code: the ad ladder dialog and its
// rung, the watch-to-earn prompt and the lobby's ladder button.
void RegisterWatchToEarnTemplates();

}  // namespace Vevidu::Game
