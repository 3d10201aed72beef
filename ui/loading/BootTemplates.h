#pragma once

namespace Vevidu::Game {

// The boot scene's screens: the main loading screen, the panic popup and the
// error banner, drawn in code.
void RegisterBootTemplates();

}  // namespace Vevidu::Game
