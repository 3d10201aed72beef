#pragma once

namespace Vevidu::Game {

// The settings and language dialogs drawn in code.
void RegisterSettingsTemplates();

}  // namespace Vevidu::Game
