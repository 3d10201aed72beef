#pragma once

#include "features/lobby/LobbyScrollerView.h"

namespace Vevidu::Game {

// The match list's sources as the running game has them: the match, profile,
// suggestion, score-event and duel-journey managers of the service locator
// and the current player's experiments and features.
LobbyListSources MakeGameLobbySources();

}  // namespace Vevidu::Game
