#pragma once

namespace Vevidu::Game {

// Registers the full-screen keyboard dialog's template.
void RegisterKeyboardTemplates();

}  // namespace Vevidu::Game
