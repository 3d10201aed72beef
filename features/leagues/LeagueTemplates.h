#pragma once

namespace Vevidu::Game {

// The league dialogs, the league table and its rows, the booster tier and
// the divisions, drawn in code.
void RegisterLeagueTemplates();

}  // namespace Vevidu::Game
