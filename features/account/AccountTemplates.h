#pragma once

namespace Vevidu::Game {

// The account screen and the two account deletion dialogs.
void RegisterAccountTemplates();

}  // namespace Vevidu::Game
