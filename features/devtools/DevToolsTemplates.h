#pragma once

namespace Vevidu::Game {

// The developer tools' dialogs.
void RegisterDevToolsTemplates();

// Its parts: the test dialogs of single services, and the debug lists.
void RegisterServiceTestDialogTemplates();
void RegisterDebugListTemplates();

}  // namespace Vevidu::Game
