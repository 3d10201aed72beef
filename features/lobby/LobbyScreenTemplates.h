#pragma once

namespace Vevidu::Game {

// Registers the lobby screen, drawn in code, at the home scene's "Lobby" screen.
void RegisterLobbyScreenTemplates();

}  // namespace Vevidu::Game
