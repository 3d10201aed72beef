#pragma once

namespace Vevidu::Game {

// The local player's and the opponent's score boards, drawn in code.
void RegisterScoreBoardTemplates();

}  // namespace Vevidu::Game
