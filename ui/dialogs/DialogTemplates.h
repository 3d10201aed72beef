#pragma once

namespace Vevidu::Game {

// Registers the standard dialogs' templates: alert, confirm and confirm-spend.
void RegisterDialogTemplates();

}  // namespace Vevidu::Game
