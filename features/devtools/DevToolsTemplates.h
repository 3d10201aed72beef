#pragma once

namespace Vevidu::Game {

// The developer tools' dialogs.
void RegisterDevToolsTemplates();

}  // namespace Vevidu::Game
