#pragma once

namespace Vevidu::Game {

// The word dialogs' and widgets' templates, drawn in code as placeholders.
void RegisterWordTemplates();

}  // namespace Vevidu::Game
