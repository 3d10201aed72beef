#pragma once

namespace Vevidu::Game {

// Fills the account screen's and the deletion dialogs' hooks with the
// running game's identity client, social service and sign-in bindings, and
// the settings dialog's account and deletion entries with those screens.
void InstallAccountHooks();

}  // namespace Vevidu::Game
