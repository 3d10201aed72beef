#pragma once

namespace Vevidu::Game {

// Registers the lobby screen's template at the home scene's "Lobby" screen.
void RegisterLobbyTemplates();

}  // namespace Vevidu::Game
