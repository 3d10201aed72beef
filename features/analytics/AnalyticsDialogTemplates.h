#pragma once

namespace Vevidu::Game {

// Registers the templates of the dialogs of this folder: the promotion-code entry.
void RegisterAnalyticsDialogTemplates();

}  // namespace Vevidu::Game
