#pragma once

namespace Vevidu::Game {

// The team screens' layouts, and placeholder pictures of the team service's
// sample emblems, each a badge with its name.
void RegisterTeamDialogTemplates();

}  // namespace Vevidu::Game
